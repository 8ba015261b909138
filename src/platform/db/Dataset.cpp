/*
 * Sets up a dataset's command and parameters, runs it and loads its rows, and empties it again.
 * The constructor attaches the dataset to its connection and the destructor detaches it, unless
 * releaseConnection has cleared the pointer. open runs the text in its positional form and builds
 * the fields before reading rows, because row reading maps each field to its result column. It
 * then calculates every row and builds the visible view, and only after that does it emit
 * rowsReset, stateChanged and currentChanged, as close does.
 */
#include "platform/db/Dataset.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/ParameterText.h"
#include "platform/db/RowFilter.h" // the filter member dies with the dataset

// The dataset's command, opening and closing. Its other parts: DatasetFields.cpp,
// DatasetNavigation.cpp, DatasetEditing.cpp, DatasetPosting.cpp, DatasetFilter.cpp.

namespace fb::db {

namespace {

/** The first table of the FROM clause: "select * from agr.Paddock, agr.Farm" gives agr.Paddock. */
QString firstFromTable(const QString& text)
{
    const PositionalText plain = toPositional(text);
    const QString& s = plain.text;
    qsizetype at = 0;
    while (true) {
        at = s.indexOf(QStringLiteral("from"), at, Qt::CaseInsensitive);
        if (at < 0)
            return QString();
        // A "from" preceded by a letter, digit or underscore belongs to a longer word, as in
        // "datefrom".
        const bool startOk = at == 0 || !(s[at - 1].isLetterOrNumber() || s[at - 1] == u'_');
        const qsizetype after = at + 4;
        // It must also be followed by whitespace, so "fromage" or "from(" are skipped; if none
        // qualifies, indexOf eventually returns -1 and the result is empty.
        const bool endOk = after < s.size() && s[after].isSpace();
        if (startOk && endOk)
            break;
        at = after;
    }
    qsizetype i = at + 4;
    while (i < s.size() && s[i].isSpace())
        ++i;
    qsizetype end = i;
    // Letters, digits, "_" and "." make up the name, and a bracketed part is taken whole, so "from
    // [agr].[Paddock Data] p" gives "[agr].[Paddock Data]"; an unclosed "[" takes the rest of the
    // text.
    while (end < s.size()) {
        const QChar c = s[end];
        if (c == u'[') {
            const qsizetype close = s.indexOf(u']', end);
            end = close < 0 ? s.size() : close + 1;
            continue;
        }
        if (c.isLetterOrNumber() || c == u'_' || c == u'.')
            ++end;
        else
            break;
    }
    return s.mid(i, end - i);
}

} // namespace

Dataset::Dataset(Connection* connection, const QString& name, QObject* parent)
    : QObject(parent)
    , m_connection(connection)
{
    setObjectName(name);
    if (m_connection)
        m_connection->attach(this);
}

Dataset::~Dataset()
{
    if (m_connection)
        m_connection->detach(this);
}

void Dataset::setCommandText(const QString& text)
{
    // A new text closes an open dataset, and its base-table information must be read again.
    if (isActive())
        close();
    m_commandText = text;
    m_params.rebuild(toPositional(text).names);
    m_tableInfoRead = false;
}

void Dataset::setCommandLines(const QStringList& lines)
{
    setCommandText(lines.join(QStringLiteral("\r\n")));
}

void Dataset::setParameter(const QString& name, const QVariant& value)
{
    m_params.byName(name).value = value;
}

QString Dataset::baseTable() const
{
    // A base table set explicitly wins; otherwise it is derived again from openText on every call.
    return m_baseTable.isEmpty() ? firstFromTable(openText()) : m_baseTable;
}

void Dataset::open()
{
    // Opening an open dataset does nothing; requery runs the command again.
    if (isActive())
        return;
    if (!m_connection)
        throw DatabaseError(QStringLiteral("%1: no connection").arg(objectName()),
                            DatabaseError::Kind::Usage);
    const QString text = openText();
    if (text.trimmed().isEmpty())
        throw DatabaseError(
            QStringLiteral("%1: CommandText does not return a result set").arg(objectName()),
            DatabaseError::Kind::Usage);
    const PositionalText positional = toPositional(text);
    QStringList known;
    for (int i = 0; i < m_params.count(); ++i)
        known.append(m_params[i].name);
    // Compared by name and order, so the parameter list is rebuilt only when openText's markers
    // differ from it.
    if (known != positional.names)
        m_params.rebuild(positional.names); // a text built by a subclass
    const QVariantList values = m_params.values();
    const ResultSet result = m_connection->run(text, positional.text, values, m_timeout);

    // buildFields must come first: readRows reads fieldCount and m_columnOfField.
    buildFields(result);
    readRows(result);
    // Browse is set before the rows are calculated and the view is built; if either throws, the
    // rows go, the state returns to Inactive, no signal is emitted and the error goes on.
    m_state = State::Browse;
    m_modified = false;
    try {
        for (auto& row : m_rows)
            calculate(*row);
        rebuildView();
    } catch (...) {
        m_rows.clear();
        m_view.clear();
        m_state = State::Inactive;
        throw;
    }
    // bof is always true after opening; eof is true only when no row is visible.
    m_current = m_view.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.isEmpty();
    Q_EMIT rowsReset();
    Q_EMIT stateChanged();
    Q_EMIT currentChanged();
}

void Dataset::readRows(const ResultSet& result)
{
    m_rows.clear();
    m_rows.reserve(std::size_t(result.rows.size()));
    for (const QVariantList& source : result.rows) {
        auto row = std::make_unique<Row>();
        row->values.reserve(fieldCount());
        for (int i = 0; i < fieldCount(); ++i) {
            const int column = m_columnOfField[i];
            // Calculated fields, whose column is -1, start as null values.
            QVariant v = column >= 0 ? source[column] : QVariant();
            try {
                v = field(i)->convert(v);
            } catch (const ConversionError&) {
                // Keep what the server sent rather than lose it.
            }
            row->values.append(v);
        }
        for (const int column : m_hiddenColumns)
            row->hidden.append(source[column]);
        // original keeps the values as read for the key of a later update, and no field counts as
        // assigned yet.
        row->original = row->values;
        row->assigned = Row::noneAssigned(fieldCount());
        m_rows.push_back(std::move(row));
    }
}

void Dataset::close()
{
    // Closing drops every row, including one in edit or insert state, without posting it.
    if (!isActive())
        return;
    m_rows.clear();
    m_view.clear();
    m_current = -1;
    m_bof = m_eof = true;
    m_modified = false;
    m_state = State::Inactive;
    m_tableInfoRead = false;
    Q_EMIT rowsReset();
    Q_EMIT stateChanged();
    Q_EMIT currentChanged();
}

void Dataset::requery()
{
    // If open throws, the dataset stays closed.
    close();
    open();
}

void Dataset::requireActive() const
{
    if (!isActive())
        throw DatabaseError(QStringLiteral("%1: Cannot perform this operation on a closed dataset")
                                .arg(objectName()),
                            DatabaseError::Kind::Usage);
}

void Dataset::requireModifiable() const
{
    requireActive();
    // A closed read-only dataset reports that it is closed rather than that it is read-only.
    if (m_readOnly)
        throw DatabaseError(
            QStringLiteral("%1: Cannot modify a read-only dataset").arg(objectName()),
            DatabaseError::Kind::Usage);
}

void Dataset::setState(State state)
{
    // No signal when the state does not change.
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged();
}

void Dataset::clearRules()
{
    beforeEdit = {};
    beforePost = {};
    onPostError = {};
    afterPost = {};
    afterPostCommit = {};
    beforeDelete = {};
    afterDelete = {};
    onNewRecord = {};
    onCalcFields = {};
}

} // namespace fb::db
