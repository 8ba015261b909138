/*
 * Loads the ODBC driver manager at run time and calls four of its functions on handles that the Qt
 * ODBC driver exposes. Through them it cancels statements, sets query time-outs, reads diagnostic
 * records and reads column type names. A single shared instance resolves these functions once.
 * Each call returns false, empty or null when a function or handle is missing, so callers can go
 * on without these extras.
 */
#include "platform/db/sqlserver/OdbcApi.h"

#include <QLibrary>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>
#include <QVariant>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>
#include <vector>

namespace fb::db::sqlserver {

namespace {

using CancelFn = SQLRETURN (*)(SQLHSTMT);
using SetStmtAttrFn = SQLRETURN (*)(SQLHSTMT, SQLINTEGER, SQLPOINTER, SQLINTEGER);
using GetDiagRecFn = SQLRETURN (*)(SQLSMALLINT, SQLHANDLE, SQLSMALLINT, SQLWCHAR*, SQLINTEGER*,
                                   SQLWCHAR*, SQLSMALLINT, SQLSMALLINT*);
using ColAttributeFn = SQLRETURN (*)(SQLHSTMT, SQLUSMALLINT, SQLUSMALLINT, SQLPOINTER, SQLSMALLINT,
                                     SQLSMALLINT*, SQLLEN*);

// The handle's text buffers are read as char16_t, which is valid only when SQLWCHAR has the same
// size.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the driver manager uses UTF-16 SQLWCHAR");

QString fromSqlWChar(const SQLWCHAR* text, qsizetype length)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text), length);
}

void* handleFrom(const QVariant& handle)
{
    // A handle held in any type other than void* gives null, and every caller treats null as
    // "unavailable".
    if (!handle.isValid() || handle.metaType() != QMetaType::fromType<void*>())
        return nullptr;
    return *static_cast<void* const*>(handle.constData());
}

} // namespace

OdbcApi::OdbcApi()
{
#ifdef Q_OS_WIN
    QLibrary library(QStringLiteral("odbc32"));
#else
    // On Unix, major version 2 is tried first, then the unversioned name below; on Windows, "odbc"
    // is the second try.
    QLibrary library(QStringLiteral("odbc"), 2);
#endif
    if (!library.load()) {
        library.setFileName(QStringLiteral("odbc"));
        if (!library.load()) {
            m_loadError = library.errorString();
            return;
        }
    }
    // The library stays loaded for the life of the process: QLibrary does not unload on
    // destruction, and QODBC holds it anyway.
    m_cancel = library.resolve("SQLCancel");
    m_setStmtAttr = library.resolve("SQLSetStmtAttr");
    m_getDiagRec = library.resolve("SQLGetDiagRecW");
    m_colAttribute = library.resolve("SQLColAttributeW");
    // Availability needs all four functions, but each method still tests its own pointer before
    // calling it.
    m_available = m_cancel && m_setStmtAttr && m_getDiagRec && m_colAttribute;
    if (!m_available)
        m_loadError = QStringLiteral("The ODBC driver manager lacks a function the client needs.");
}

const OdbcApi& OdbcApi::instance()
{
    // The instance is built on the first call only, and C++ makes that initialisation safe across
    // threads.
    static const OdbcApi api;
    return api;
}

bool OdbcApi::cancel(void* statement) const
{
    if (!m_cancel || !statement)
        return false;
    return SQL_SUCCEEDED(reinterpret_cast<CancelFn>(m_cancel)(statement));
}

bool OdbcApi::setQueryTimeout(void* statement, int seconds) const
{
    if (!m_setStmtAttr || !statement || seconds < 0)
        return false;
    // ODBC passes an integer attribute in the pointer slot itself. A value of 0 means no time-out,
    // and negative values were refused above.
    const auto value = static_cast<SQLULEN>(seconds);
    return SQL_SUCCEEDED(reinterpret_cast<SetStmtAttrFn>(m_setStmtAttr)(
        statement, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(value), SQL_IS_UINTEGER));
}

QList<OdbcDiagnostic> OdbcApi::diagnostics(HandleKind kind, void* handle) const
{
    QList<OdbcDiagnostic> result;
    if (!m_getDiagRec || !handle)
        return result;
    const SQLSMALLINT type = kind == HandleKind::Statement ? SQL_HANDLE_STMT : SQL_HANDLE_DBC;
    const auto getDiagRec = reinterpret_cast<GetDiagRecFn>(m_getDiagRec);
    // Records are numbered from 1. The loop stops at the first call that does not succeed, such as
    // SQL_NO_DATA after the last record, or after record 49.
    for (SQLSMALLINT record = 1; record < 50; ++record) {
        SQLWCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
        SQLINTEGER native = 0;
        std::vector<SQLWCHAR> message(SQL_MAX_MESSAGE_LENGTH + 1);
        SQLSMALLINT length = 0;
        SQLRETURN rc = getDiagRec(type, handle, record, state, &native, message.data(),
                                  static_cast<SQLSMALLINT>(message.size()), &length);
        // A truncated message shows as SQL_SUCCESS_WITH_INFO with a length that does not fit. A
        // 600-character message against the 513-slot buffer is fetched again into 601 slots.
        if (rc == SQL_SUCCESS_WITH_INFO && length >= static_cast<SQLSMALLINT>(message.size())) {
            message.resize(static_cast<size_t>(length) + 1);
            rc = getDiagRec(type, handle, record, state, &native, message.data(),
                            static_cast<SQLSMALLINT>(message.size()), &length);
        }
        if (!SQL_SUCCEEDED(rc))
            break;
        // The length is clamped to the buffer less its terminator, and to zero, so the text never
        // reads past what was filled.
        const qsizetype shown = qMin<qsizetype>(length, static_cast<qsizetype>(message.size()) - 1);
        result.append({fromSqlWChar(state, SQL_SQLSTATE_SIZE),
                       fromSqlWChar(message.data(), qMax<qsizetype>(shown, 0)).trimmed(),
                       static_cast<int>(native)});
    }
    return result;
}

QString OdbcApi::columnTypeName(void* statement, int column) const
{
    if (!m_colAttribute || !statement || column < 0)
        return {};
    SQLWCHAR name[256] = {};
    SQLSMALLINT bytes = 0;
    // ODBC numbers columns from 1, while callers count from 0.
    const SQLRETURN rc = reinterpret_cast<ColAttributeFn>(m_colAttribute)(
        statement, static_cast<SQLUSMALLINT>(column + 1), SQL_DESC_TYPE_NAME, name,
        static_cast<SQLSMALLINT>(sizeof(name)), &bytes, nullptr);
    if (!SQL_SUCCEEDED(rc))
        return {};
    // This function reports the length in bytes: 14 bytes of two-byte SQLWCHAR make 7 characters,
    // capped at 255.
    const qsizetype chars = qMin<qsizetype>(bytes / static_cast<SQLSMALLINT>(sizeof(SQLWCHAR)),
                                            static_cast<qsizetype>(std::size(name)) - 1);
    return fromSqlWChar(name, qMax<qsizetype>(chars, 0)).trimmed();
}

void* OdbcApi::statementHandle(const QSqlQuery& query)
{
    const QSqlResult* result = query.result();
    return result ? handleFrom(result->handle()) : nullptr;
}

void* OdbcApi::connectionHandle(const QSqlDatabase& database)
{
    const QSqlDriver* driver = database.driver();
    return driver ? handleFrom(driver->handle()) : nullptr;
}

QString OdbcApi::withoutVendorTags(const QString& message)
{
    QString text = message.trimmed();
    // Leading bracketed tags are removed one after another: "[A][B] Timeout expired" becomes
    // "Timeout expired". A "[" with no closing "]" stops the loop and keeps the rest of the text.
    while (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        if (close < 0)
            break;
        text = text.mid(close + 1);
    }
    return text.trimmed();
}

} // namespace fb::db::sqlserver
