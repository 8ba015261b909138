/*
 * Translates one statement of a batch. run dispatches on the first word: SET goes to applySet,
 * SELECT is written out after checks, INSERT, UPDATE and DELETE go to their own translators, and
 * anything else is refused. check runs before each translated form; it rewrites the identity
 * functions and refuses tokens SQLite would read differently. The date order is held by reference,
 * so a SET DATEFORMAT here changes the order seen by everything else that shares it.
 */
#include "platform/db/tsql/TsqlStatementTranslator.h"

#include "platform/db/tsql/TsqlSqliteText.h"

namespace fb::db::tsql {

// m_dates and m_order are references and must outlive the translator; m_source is the statement's
// slice of the batch, used only in refusal messages.
StatementTranslator::StatementTranslator(const QSet<QString>& dateColumns, DateOrder& order,
                                         Piece piece, const QString& batch)
    : m_dates(dateColumns)
    , m_order(order)
    , m_t(std::move(piece.toks))
    , m_source(batch.mid(piece.begin, piece.end - piece.begin))
{}

std::optional<SqliteStatement> StatementTranslator::run()
{
    // The piece must hold at least one token.
    const Tok& first = m_t.first();
    if (isKeyword(first, u"SET")) {
        applySet();
        return std::nullopt;
    }
    if (isKeyword(first, u"SELECT")) {
        check();
        convertComparisons();
        return SqliteStatement{textOf(m_t, 0, m_t.size()), placeholders(m_t), true};
    }
    if (isKeyword(first, u"INSERT"))
        return insert();
    if (isKeyword(first, u"UPDATE"))
        return update();
    if (isKeyword(first, u"DELETE"))
        return remove();
    // refuse throws, so no value is needed after it.
    refuse(QStringLiteral("The embedded database does not support this statement."));
}

void StatementTranslator::refuse(const QString& why) const
{
    tsql::refuse(why, m_source);
}

// SET DATEFORMAT changes the session; nothing runs, as for the other SET statements taken.
void StatementTranslator::applySet()
{
    // Accepts exactly SET DATEFORMAT followed by a word or a string, so both "dmy" and 'dmy' work.
    if (size() == 3 && isKeyword(m_t[1], u"DATEFORMAT") &&
        (m_t[2].token.kind == TokenKind::Word || m_t[2].token.isString())) {
        // Lower-cased so "DMY" matches too.
        const QString v =
            (m_t[2].token.isString() ? m_t[2].token.stringValue() : m_t[2].token.text).toLower();
        static const QList<std::pair<QString, DateOrder>> orders = {
            {QStringLiteral("mdy"), DateOrder::MonthDayYear},
            {QStringLiteral("dmy"), DateOrder::DayMonthYear},
            {QStringLiteral("ymd"), DateOrder::YearMonthDay},
            {QStringLiteral("ydm"), DateOrder::YearDayMonth},
            {QStringLiteral("myd"), DateOrder::MonthYearDay},
            {QStringLiteral("dym"), DateOrder::DayYearMonth},
        };
        for (const auto& [name, order] : orders) {
            if (v == name) {
                m_order = order;
                return;
            }
        }
        // An unknown order is refused and leaves the session's order unchanged.
        refuse(QStringLiteral("'%1' is not a valid date format.").arg(v));
    }
    // Explicit ids go into an identity column on the server only under IDENTITY_INSERT; SQLite
    // takes them as they are.
    if (size() >= 4 && isKeyword(m_t[1], u"IDENTITY_INSERT")) {
        // Accepts SET IDENTITY_INSERT with a dotted table name and ON or OFF as the last token;
        // nothing else may follow.
        const qsizetype last = nameEnd(m_t, 2);
        if (last >= 0 && last + 2 == size() &&
            (isKeyword(m_t[last + 1], u"ON") || isKeyword(m_t[last + 1], u"OFF")))
            return;
    }
    // SET NOCOUNT ON or OFF is taken and has no effect.
    if (size() == 3 && isKeyword(m_t[1], u"NOCOUNT") &&
        (isKeyword(m_t[2], u"ON") || isKeyword(m_t[2], u"OFF")))
        return;
    refuse(QStringLiteral("The embedded database does not support this SET statement."));
}

/** Refuses what SQLite would read differently, and maps the identity functions. */
void StatementTranslator::check()
{
    // Rewrites tokens in place, so the later steps and the final text see the SQLite spellings.
    for (qsizetype i = 0; i < size(); ++i) {
        Token& t = m_t[i].token;
        const bool callFollows = i + 1 < size() && isPunct(m_t[i + 1], u'(');
        switch (t.kind) {
        case TokenKind::Variable:
            if (t.text.compare(QStringLiteral("@@IDENTITY"), Qt::CaseInsensitive) == 0) {
                // "@@IDENTITY" becomes one word token that is written as last_insert_rowid().
                t = Token{TokenKind::Word, QStringLiteral("last_insert_rowid()"), t.offset};
                break;
            }
            // SQLite would take "@name" for a parameter and bind it to NULL.
            refuse(QStringLiteral("Variables are not supported by the embedded database."));
        case TokenKind::Operator:
            if (t.text == u":")
                refuse(QStringLiteral("Named parameters must be \"?\" placeholders here."));
            break;
        case TokenKind::Other:
            // Other holds a character the tokenizer does not recognise.
            refuse(QStringLiteral("Incorrect syntax near '%1'.").arg(t.text));
        case TokenKind::Placeholder:
            // SQLite would read "?1" as a numbered parameter; a blank between them makes the
            // number a separate value.
            if (i + 1 < size() && m_t[i + 1].lead.isEmpty() &&
                m_t[i + 1].token.kind == TokenKind::Number)
                refuse(QStringLiteral("Incorrect syntax near '?%1'.").arg(m_t[i + 1].token.text));
            break;
        case TokenKind::Word:
            // SQLite would read "#temp" or the "@b" of "a@b" as a parameter and bind it to NULL.
            if (t.text.contains(u'#') || t.text.contains(u'@'))
                refuse(QStringLiteral("Names with \"#\" or \"@\" are not supported by the "
                                      "embedded database."));
            // Only the name is replaced; the call's own brackets stay, giving last_insert_rowid().
            if (callFollows && t.isKeyword(u"SCOPE_IDENTITY"))
                t.text = QStringLiteral("last_insert_rowid");
            break;
        default:
            break;
        }
    }
}

/** A target table at i; returns the index of its last part. */
qsizetype StatementTranslator::target(qsizetype i, const QString& what) const
{
    // A reserved word cannot be the table, so "DELETE WHERE ..." is refused rather than read as a
    // table named WHERE.
    if (i >= size() || isReserved(m_t[i]))
        refuse(QStringLiteral("%1 names no table.").arg(what));
    const qsizetype e = nameEnd(m_t, i);
    if (e < 0)
        refuse(QStringLiteral("%1 names no table.").arg(what));
    return e;
}

} // namespace fb::db::tsql
