/*
 * Keeps the rows a delete is about to remove, so that they can be put back later. capture turns a
 * DELETE statement into a SELECT over the same rows, runs it and gathers the result per table.
 * captureBeside adds child rows found through a parent's keys. write saves everything as one
 * indented JSON file in the folder, and fromJson reads such a file back. The file is removed when
 * the record is destroyed unless it was marked kept. Values pass through toJsonValue and
 * fromJsonValue, which tag money, date-times and bytes as one-key objects.
 */
#include "platform/db/DeletionRecord.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/tsql/TsqlTokenizer.h"
#include "platform/rtl/Money.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace fb::db {

namespace {

// Written into every file and required to match on reading; any other number refuses the file.
constexpr int FormatVersion = 1;

// Keeps only tokens that are not trivia, so positions below count significant tokens only.
QList<tsql::Token> significant(const QString& text)
{
    QList<tsql::Token> out;
    for (const tsql::Token& t : tsql::tokenize(text))
        if (!t.isTrivia())
            out << t;
    return out;
}

/** The dotted name from token i on, as "agr.Expenses"; i is moved past it. */
QString dottedName(const QList<tsql::Token>& toks, qsizetype& i)
{
    QStringList parts;
    while (i < toks.size() && toks[i].isName()) {
        parts << toks[i].nameValue();
        ++i;
        // A dot is taken only when a name follows it; e.g. tokens a . b WHERE from 0 give "a.b"
        // with i left on WHERE at 3.
        if (i + 1 < toks.size() && toks[i].isPunct(u'.') && toks[i + 1].isName())
            ++i;
        else
            break;
    }
    // No name at i gives an empty string with i unchanged.
    return parts.join(u'.');
}

[[noreturn]] void notKept(const QString& statement)
{
    throw DatabaseError(
        QStringLiteral("The rows of this delete cannot be kept for putting back:\n%1")
            .arg(statement),
        DatabaseError::Kind::Usage);
}

QString quoteName(const QString& name)
{
    QStringList parts = name.split(u'.');
    for (QString& p : parts)
        p = u'[' + QString(p).replace(u']', QStringLiteral("]]")) + u']';
    return parts.join(u'.');
}

QJsonValue toJsonValue(const QVariant& v)
{
    // Invalid and null values both become JSON null.
    if (!v.isValid() || v.isNull())
        return QJsonValue::Null;
    // Money, a user type, is checked before the switch and kept as its general string under a
    // money tag, which fromJsonValue parses back.
    if (v.metaType() == QMetaType::fromType<Money>())
        return QJsonObject{{QStringLiteral("money"), v.value<Money>().toGeneralString()}};
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
        return QJsonObject{{QStringLiteral("datetime"),
                            v.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))}};
    case QMetaType::QDate:
        // A date alone is stored as a date-time at midnight, so it reads back as a QDateTime.
        return QJsonObject{{QStringLiteral("datetime"),
                            v.toDate().toString(Qt::ISODate) + QStringLiteral("T00:00:00.000")}};
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QJsonValue(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return QJsonValue(v.toDouble());
    case QMetaType::Bool:
        return QJsonValue(v.toBool());
    case QMetaType::QByteArray:
        return QJsonObject{
            {QStringLiteral("bytes"), QString::fromLatin1(v.toByteArray().toBase64())}};
    default:
        // Any other type is written as its string form.
        return QJsonValue(v.toString());
    }
}

QVariant fromJsonValue(const QJsonValue& v, FieldType type)
{
    switch (v.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return QVariant();
    case QJsonValue::Bool:
        return v.toBool();
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Double: {
        const double d = v.toDouble();
        // A whole number becomes an integer unless the column is Float; e.g. 3.0 stays 3.0 in a
        // Float column and becomes 3 in an Integer one.
        if (type == FieldType::Float || d != double(qint64(d)))
            return d;
        return QVariant(v.toInteger());
    }
    case QJsonValue::Object: {
        const QJsonObject o = v.toObject();
        if (o.contains(QStringLiteral("money"))) {
            const std::optional<Money> m =
                Money::parse(o.value(QStringLiteral("money")).toString());
            // An unparseable money or date-time tag falls through to the error below.
            if (!m)
                break;
            return QVariant::fromValue(*m);
        }
        if (o.contains(QStringLiteral("datetime"))) {
            const QDateTime t =
                QDateTime::fromString(o.value(QStringLiteral("datetime")).toString(),
                                      QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
            if (!t.isValid())
                break;
            return t;
        }
        if (o.contains(QStringLiteral("bytes")))
            return QByteArray::fromBase64(o.value(QStringLiteral("bytes")).toString().toLatin1());
        break;
    }
    default:
        break;
    }
    // Arrays, unknown objects and tags that fail to parse all end here.
    throw DatabaseError(QStringLiteral("The deletion record holds a value it cannot read."),
                        DatabaseError::Kind::Unusable);
}

} // namespace

DeletionRecord::DeletionRecord(QString folder, DeletionHeader header)
    : m_folder(std::move(folder))
    , m_header(std::move(header))
{}

DeletionRecord::~DeletionRecord()
{
    // m_path stays empty until write chooses a file, so a record never written removes nothing.
    if (!m_kept && !m_path.isEmpty())
        QFile::remove(m_path);
}

QString DeletionRecord::captureStatement(const QString& deleteStatement,
                                         const std::function<QString(const QString&)>& identityOf)
{
    const QList<tsql::Token> toks = significant(deleteStatement);
    // Needs at least three significant tokens beginning with DELETE; any other shape cannot be
    // captured.
    if (toks.size() < 3 || !toks[0].isKeyword(u"DELETE"))
        notKept(deleteStatement);
    // One statement only: the capture must read, never run, whatever else a text holds.
    for (const tsql::Token& t : toks)
        if (t.isPunct(u';'))
            notKept(deleteStatement);
    // The text from a token on, as written.
    const auto from = [&](qsizetype i) { return deleteStatement.mid(toks[i].offset); };
    // DELETE FROM form: the text from FROM on becomes the SELECT, e.g. "DELETE FROM T WHERE ID =
    // ?" gives "SELECT * FROM T WHERE ID = ?".
    if (toks[1].isKeyword(u"FROM")) {
        qsizetype i = 2;
        // After FROM only a table name, optionally followed by WHERE, is accepted.
        if (dottedName(toks, i).isEmpty() || (i < toks.size() && !toks[i].isKeyword(u"WHERE")))
            notKept(deleteStatement);
        return QStringLiteral("SELECT * ") + from(1);
    }
    // DELETE name FROM form: the rows are selected by key through the same FROM, e.g. key K gives
    // "SELECT * FROM [T] WHERE [K] IN (SELECT [T].[K] FROM ...)".
    qsizetype i = 1;
    const QString table = dottedName(toks, i);
    if (table.isEmpty() || i >= toks.size() || !toks[i].isKeyword(u"FROM"))
        notKept(deleteStatement);
    // The key is the table's identity column; a table without one cannot be captured this way.
    const QString key = identityOf(table);
    if (key.isEmpty())
        notKept(deleteStatement);
    const QString target = quoteName(table);
    return QStringLiteral("SELECT * FROM %1 WHERE %2 IN (SELECT %1.%2 ")
               .arg(target, quoteName(key)) +
           from(i) + u')';
}

void DeletionRecord::capture(Connection& connection, const QString& deleteStatement,
                             const QVariantList& params)
{
    // The statement and its parameters joined by NUL characters identify a capture already made,
    // so the same delete is captured once.
    QString seen = deleteStatement;
    for (const QVariant& p : params)
        seen += QChar(0) + p.toString();
    if (m_captured.contains(seen))
        return;
    const QList<tsql::Token> toks = significant(deleteStatement);
    // The table name follows FROM in the first form and DELETE in the second.
    qsizetype i = toks.size() > 1 && toks[1].isKeyword(u"FROM") ? 2 : 1;
    const QString table = dottedName(toks, i);
    const QString select = captureStatement(deleteStatement, [&connection](const QString& t) {
        return connection.tableInfo(t).identityColumn;
    });
    // The SELECT keeps the delete's marks, so it takes the same parameters.
    ResultSet result = connection.run(select, params);
    // Marked seen only after the query succeeds, so a failed capture can be tried again.
    m_captured.insert(seen);
    if (result.rows.isEmpty())
        return;
    // Rows for a table already kept are appended to it; the name match ignores case.
    for (KeptRows& kept : m_tables) {
        if (kept.table.compare(table, Qt::CaseInsensitive) == 0) {
            kept.rows << result.rows;
            return;
        }
    }
    m_tables << KeptRows{table, result.columns, result.rows};
}

void DeletionRecord::captureBeside(Connection& connection, const ParentLink& link)
{
    // The last table matching the parent is used; with none, nothing is captured.
    qsizetype parentAt = -1;
    for (qsizetype t = 0; t < m_tables.size(); ++t)
        if (m_tables[t].table.compare(link.parentTable, Qt::CaseInsensitive) == 0)
            parentAt = t;
    if (parentAt < 0)
        return;
    const KeptRows& parent = m_tables[parentAt];
    qsizetype keyAt = -1;
    // As with the table, the last matching column wins, and a parent without the key column adds
    // nothing.
    for (qsizetype c = 0; c < parent.columns.size(); ++c)
        if (parent.columns[c].name.compare(link.parentKey, Qt::CaseInsensitive) == 0)
            keyAt = c;
    if (keyAt < 0)
        return;
    // The keys are the parents' own integer ids, read from the database, never typed text.
    QStringList keys;
    for (const QVariantList& row : parent.rows)
        if (!row.value(keyAt).isNull())
            keys << QString::number(row.value(keyAt).toLongLong());
    if (keys.isEmpty())
        return;
    keys.removeDuplicates();
    ResultSet result = connection.run(QStringLiteral("SELECT * FROM %1 WHERE %2 IN (%3)")
                                          .arg(link.table, link.column, keys.join(u',')));
    if (result.rows.isEmpty())
        return;
    for (KeptRows& kept : m_tables) {
        if (kept.table.compare(link.table, Qt::CaseInsensitive) == 0) {
            kept.rows << result.rows;
            return;
        }
    }
    // A new child table is placed just before its parent's entry, so the file lists it ahead of
    // the parent.
    m_tables.insert(parentAt, KeptRows{link.table, result.columns, result.rows});
}

int DeletionRecord::rowCount() const
{
    int n = 0;
    for (const KeptRows& kept : m_tables)
        n += int(kept.rows.size());
    return n;
}

void DeletionRecord::write()
{
    // A delete that finds nothing to remove has nothing to put back.
    if (rowCount() == 0)
        return;
    // The file name is chosen on the first write only; later writes replace the same file.
    if (m_path.isEmpty()) {
        if (!QDir().mkpath(m_folder))
            throw DatabaseError(QStringLiteral("The folder for deletion records %1 cannot be made.")
                                    .arg(QDir::toNativeSeparators(m_folder)),
                                DatabaseError::Kind::Usage);
        // Named by the header time to the millisecond; a taken name gets -2, -3 and so on.
        const QString stem = m_header.when.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss-zzz"));
        QString path = m_folder + u'/' + stem + QStringLiteral(".json");
        for (int n = 2; QFile::exists(path); ++n)
            path = m_folder + u'/' + stem + u'-' + QString::number(n) + QStringLiteral(".json");
        m_path = path;
    }
    // QSaveFile writes beside the file, syncs it and renames it into place.
    QSaveFile file(m_path);
    // Any failing step, the commit included, throws; m_path is cleared so the destructor removes
    // nothing and the next write chooses a name again.
    if (!file.open(QIODevice::WriteOnly) || file.write(toJson(m_header, m_tables)) < 0 ||
        !file.commit()) {
        const QString why = file.errorString();
        m_path.clear();
        throw DatabaseError(QStringLiteral("The deletion record cannot be written, so nothing "
                                           "was deleted: %1")
                                .arg(why),
                            DatabaseError::Kind::Usage);
    }
}

QByteArray DeletionRecord::toJson(const DeletionHeader& header, const QList<KeptRows>& tables)
{
    QJsonArray tablesJson;
    for (const KeptRows& kept : tables) {
        // Columns are written as name and numeric FieldType, which fromJson turns back into a
        // FieldType.
        QJsonArray columns;
        for (const ColumnInfo& c : kept.columns)
            columns << QJsonObject{{QStringLiteral("name"), c.name},
                                   {QStringLiteral("type"), int(c.type)}};
        QJsonArray rows;
        for (const QVariantList& row : kept.rows) {
            QJsonArray cells;
            for (const QVariant& v : row)
                cells << toJsonValue(v);
            rows << cells;
        }
        tablesJson << QJsonObject{{QStringLiteral("table"), kept.table},
                                  {QStringLiteral("columns"), columns},
                                  {QStringLiteral("rows"), rows}};
    }
    // The format number lets fromJson refuse files it cannot read.
    const QJsonObject root{
        {QStringLiteral("format"), FormatVersion},
        {QStringLiteral("database"), header.database},
        {QStringLiteral("level"), header.level},
        {QStringLiteral("name"), header.name},
        {QStringLiteral("when"), header.when.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))},
        {QStringLiteral("by"), header.by},
        {QStringLiteral("tables"), tablesJson},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

void DeletionRecord::fromJson(const QByteArray& json, DeletionHeader& header,
                              QList<KeptRows>& tables)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    const QJsonObject root = doc.object();
    // A parse error, a root that is not an object or another format number refuses the file before
    // header is touched.
    if (error.error != QJsonParseError::NoError || !doc.isObject() ||
        root.value(QStringLiteral("format")).toInt() != FormatVersion)
        throw DatabaseError(QStringLiteral("This is not a deletion record this program can read."),
                            DatabaseError::Kind::Unusable);
    header.database = root.value(QStringLiteral("database")).toString();
    header.level = root.value(QStringLiteral("level")).toString();
    header.name = root.value(QStringLiteral("name")).toString();
    // A time that cannot be read gives an invalid QDateTime, not an error.
    header.when = QDateTime::fromString(root.value(QStringLiteral("when")).toString(),
                                        QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    header.by = root.value(QStringLiteral("by")).toString();
    // tables is cleared first; a throw part-way leaves in it the tables read before the damaged
    // one.
    tables.clear();
    for (const QJsonValue& t : root.value(QStringLiteral("tables")).toArray()) {
        const QJsonObject o = t.toObject();
        KeptRows kept;
        kept.table = o.value(QStringLiteral("table")).toString();
        // Column sizes are not stored, so columns read back have size 0.
        for (const QJsonValue& c : o.value(QStringLiteral("columns")).toArray())
            kept.columns << ColumnInfo{
                c.toObject().value(QStringLiteral("name")).toString(),
                FieldType(c.toObject().value(QStringLiteral("type")).toInt()), 0};
        for (const QJsonValue& r : o.value(QStringLiteral("rows")).toArray()) {
            const QJsonArray cells = r.toArray();
            // Every row needs one cell per column, since each cell is read back using its column's
            // type.
            if (cells.size() != kept.columns.size())
                throw DatabaseError(QStringLiteral("The deletion record is damaged."),
                                    DatabaseError::Kind::Unusable);
            QVariantList row;
            for (qsizetype i = 0; i < cells.size(); ++i)
                row << fromJsonValue(cells[i], kept.columns[i].type);
            kept.rows << row;
        }
        // Checked after the rows are read; a table with no name or no columns refuses the whole
        // file.
        if (kept.table.isEmpty() || kept.columns.isEmpty())
            throw DatabaseError(QStringLiteral("The deletion record is damaged."),
                                DatabaseError::Kind::Unusable);
        tables << kept;
    }
}

} // namespace fb::db
