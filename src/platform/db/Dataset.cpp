#include "platform/db/Dataset.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/ParameterText.h"
#include "platform/db/RowFilter.h"

#include <algorithm>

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
        const bool startOk = at == 0 || !(s[at - 1].isLetterOrNumber() || s[at - 1] == u'_');
        const qsizetype after = at + 4;
        const bool endOk = after < s.size() && s[after].isSpace();
        if (startOk && endOk)
            break;
        at = after;
    }
    qsizetype i = at + 4;
    while (i < s.size() && s[i].isSpace())
        ++i;
    qsizetype end = i;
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

std::vector<bool> noneAssigned(int count)
{
    return std::vector<bool>(std::size_t(count), false);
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
    return m_baseTable.isEmpty() ? firstFromTable(openText()) : m_baseTable;
}

Field* Dataset::addField(const QString& name, FieldType type, int size)
{
    auto field = std::make_unique<Field>(this, name, type, size, false);
    Field* raw = field.get();
    raw->m_index = fieldCount();
    m_declared = true;
    m_fields.push_back(std::move(field));
    return raw;
}

Field* Dataset::addCalculatedField(const QString& name, FieldType type)
{
    auto field = std::make_unique<Field>(this, name, type, 0, true);
    Field* raw = field.get();
    raw->m_index = fieldCount();
    m_fields.push_back(std::move(field));
    return raw;
}

Field* Dataset::findField(const QString& name) const
{
    for (const auto& f : m_fields) {
        if (f->fieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    }
    return nullptr;
}

Field* Dataset::fieldByName(const QString& name) const
{
    Field* f = findField(name);
    if (!f)
        throw DatabaseError(QStringLiteral("%1: Field '%2' not found").arg(objectName(), name),
                            DatabaseError::Kind::Usage);
    return f;
}

void Dataset::buildFields(const ResultSet& result)
{
    m_columnOfField.clear();
    m_hiddenNames.clear();
    m_hiddenColumns.clear();
    if (m_declared) {
        // Declared fields: the same objects on every open, so that holders keep them.
        for (const auto& f : m_fields) {
            const int column = f->isCalculated() ? -1 : result.columnIndex(f->fieldName());
            if (column < 0 && !f->isCalculated())
                throw DatabaseError(
                    QStringLiteral("%1: Field '%2' not found").arg(objectName(), f->fieldName()),
                    DatabaseError::Kind::Usage);
            m_columnOfField.append(column);
        }
        for (int c = 0; c < result.columns.size(); ++c) {
            const QString& name = result.columns[c].name;
            if (result.columnIndex(name) == c && !findField(name)) {
                m_hiddenNames.append(name);
                m_hiddenColumns.append(c);
            }
        }
        return;
    }
    // No declared fields: the columns the query returns, the first of a repeated name. Only
    // calculated fields may have been declared; they follow the columns.
    std::vector<std::unique_ptr<Field>> calculated;
    std::vector<std::unique_ptr<Field>> previous;
    for (auto& f : m_fields) {
        if (f->isCalculated())
            calculated.push_back(std::move(f));
        else
            previous.push_back(std::move(f));
    }
    m_fields.clear();
    m_columnOfField.clear();
    for (int c = 0; c < result.columns.size(); ++c) {
        const ColumnInfo& col = result.columns[c];
        if (result.columnIndex(col.name) != c)
            continue;
        FieldType type = col.type;
        if (type == FieldType::Unknown) {
            for (const QVariantList& row : result.rows) {
                const QVariant& v = row[c];
                if (v.isNull())
                    continue;
                switch (v.metaType().id()) {
                case QMetaType::Int:
                case QMetaType::LongLong:
                    type = FieldType::Integer;
                    break;
                case QMetaType::Double:
                    type = FieldType::Float;
                    break;
                case QMetaType::QDateTime:
                    type = FieldType::DateTime;
                    break;
                default:
                    type = v.metaType() == QMetaType::fromType<Money>() ? FieldType::Money
                                                                        : FieldType::Text;
                }
                break;
            }
        }
        std::unique_ptr<Field> field;
        for (auto& old : previous) {
            if (old && old->fieldName() == col.name && old->dataType() == type) {
                field = std::move(old);
                break;
            }
        }
        if (!field)
            field = std::make_unique<Field>(this, col.name, type, col.size, false);
        m_fields.push_back(std::move(field));
        m_columnOfField.append(c);
    }
    for (auto& f : calculated) {
        m_fields.push_back(std::move(f));
        m_columnOfField.append(-1);
    }
    for (int i = 0; i < int(m_fields.size()); ++i)
        m_fields[std::size_t(i)]->m_index = i;
}

void Dataset::open()
{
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
    if (known != positional.names)
        m_params.rebuild(positional.names); // a text built by a subclass
    const QVariantList values = m_params.values();
    const ResultSet result = m_connection->run(text, positional.text, values, m_timeout);

    buildFields(result);
    m_rows.clear();
    m_rows.reserve(std::size_t(result.rows.size()));
    for (const QVariantList& source : result.rows) {
        auto row = std::make_unique<Row>();
        row->values.reserve(fieldCount());
        for (int i = 0; i < fieldCount(); ++i) {
            const int column = m_columnOfField[i];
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
        row->original = row->values;
        row->assigned = noneAssigned(fieldCount());
        m_rows.push_back(std::move(row));
    }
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
    m_current = m_view.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.isEmpty();
    Q_EMIT rowsReset();
    Q_EMIT stateChanged();
    Q_EMIT currentChanged();
}

void Dataset::close()
{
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
    if (m_readOnly)
        throw DatabaseError(
            QStringLiteral("%1: Cannot modify a read-only dataset").arg(objectName()),
            DatabaseError::Kind::Usage);
}

int Dataset::recordCount() const
{
    return int(m_view.size());
}

Dataset::Row* Dataset::currentRow()
{
    if (m_calcRow)
        return m_calcRow;
    return m_current >= 0 && m_current < m_view.size() ? m_view[m_current] : nullptr;
}

const Dataset::Row* Dataset::currentRow() const
{
    return const_cast<Dataset*>(this)->currentRow();
}

QVariant Dataset::fieldValue(const Field& f) const
{
    const Row* row = currentRow();
    if (!row || f.m_index < 0 || f.m_index >= row->values.size())
        return QVariant();
    return row->values[f.m_index];
}

QVariant Dataset::valueAt(int row, int fieldIndex) const
{
    if (row < 0 || row >= m_view.size() || fieldIndex < 0 || fieldIndex >= fieldCount())
        return QVariant();
    return m_view[row]->values[fieldIndex];
}

void Dataset::setFieldValue(Field& f, const QVariant& value)
{
    if (m_state == State::CalcFields) {
        if (!f.isCalculated())
            throw DatabaseError(QStringLiteral("%1: the calculate rule may set only calculated "
                                               "fields, not '%2'")
                                    .arg(objectName(), f.fieldName()),
                                DatabaseError::Kind::Usage);
    } else if (!isEditing()) {
        throw DatabaseError(
            QStringLiteral("%1: Dataset not in edit or insert mode").arg(objectName()),
            DatabaseError::Kind::Usage);
    }
    Row* row = currentRow();
    if (!row || f.m_index < 0)
        throw DatabaseError(QStringLiteral("%1: no current record").arg(objectName()),
                            DatabaseError::Kind::Usage);
    row->values[f.m_index] = value;
    if (m_state == State::CalcFields)
        return;
    if (!f.isCalculated()) {
        row->assigned[std::size_t(f.m_index)] = true;
        if (!m_inNewRecordRule)
            m_modified = true;
        calculate(*row);
    }
    Q_EMIT fieldChanged(&f);
    Q_EMIT rowChanged(m_current);
}

void Dataset::calculate(Row& row)
{
    bool anyCalculated = false;
    for (int i = 0; i < fieldCount(); ++i) {
        if (field(i)->isCalculated()) {
            row.values[i] = QVariant();
            anyCalculated = true;
        }
    }
    if (!anyCalculated || !onCalcFields)
        return;
    const State saved = m_state;
    Row* savedRow = m_calcRow;
    m_calcRow = &row;
    m_state = State::CalcFields;
    try {
        onCalcFields(*this);
    } catch (...) {
        m_state = saved;
        m_calcRow = savedRow;
        throw;
    }
    m_state = saved;
    m_calcRow = savedRow;
}

void Dataset::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged();
}

void Dataset::rebuildView()
{
    m_view.clear();
    const auto lookup = [this](Row* row) {
        return [this, row](const QString& name) { return filterValue(*row, name); };
    };
    for (auto& row : m_rows) {
        if (m_filtered && m_filter && !m_filter->matches(lookup(row.get())))
            continue;
        m_view.append(row.get());
    }
    if (m_sortText.trimmed().isEmpty())
        return;
    struct Key
    {
        int field;
        bool descending;
    };
    QList<Key> keys;
    for (const QString& part : m_sortText.split(u',', Qt::SkipEmptyParts)) {
        const QStringList words = part.simplified().split(u' ');
        Key key{fieldByName(words.value(0).remove(u'[').remove(u']'))->m_index, false};
        if (words.size() > 1) {
            if (words[1].compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0)
                key.descending = true;
            else if (words[1].compare(QLatin1String("ASC"), Qt::CaseInsensitive) != 0)
                throw DatabaseError(
                    QStringLiteral("%1: invalid sort \"%2\"").arg(objectName(), m_sortText),
                    DatabaseError::Kind::Usage);
        }
        keys.append(key);
    }
    std::stable_sort(m_view.begin(), m_view.end(), [&keys](const Row* a, const Row* b) {
        for (const Key& k : keys) {
            const int c = compareValues(a->values[k.field], b->values[k.field]);
            if (c != 0)
                return k.descending ? c > 0 : c < 0;
        }
        return false;
    });
}

QVariant Dataset::filterValue(const Row& row, const QString& name) const
{
    if (const Field* f = findField(name))
        return row.values[f->m_index];
    for (int i = 0; i < m_hiddenNames.size(); ++i) {
        if (m_hiddenNames[i].compare(name, Qt::CaseInsensitive) == 0)
            return row.hidden.value(i);
    }
    throw DatabaseError(QStringLiteral("%1: Field '%2' not found").arg(objectName(), name),
                        DatabaseError::Kind::Usage);
}

bool Dataset::hasHiddenColumn(const QString& name) const
{
    return std::any_of(m_hiddenNames.begin(), m_hiddenNames.end(), [&name](const QString& h) {
        return h.compare(name, Qt::CaseInsensitive) == 0;
    });
}

void Dataset::moveTo(int index)
{
    const int count = recordCount();
    const int before = m_current;
    if (count == 0) {
        m_current = -1;
        m_bof = m_eof = true;
    } else {
        m_current = std::clamp(index, 0, count - 1);
        m_bof = index <= 0;
        m_eof = index >= count;
        if (index >= count)
            m_bof = false;
    }
    if (before != m_current)
        Q_EMIT currentChanged();
}

void Dataset::setCurrentIndex(int index)
{
    requireActive();
    if (index == m_current)
        return;
    Row* target = index >= 0 && index < m_view.size() ? m_view[index] : nullptr;
    checkBrowseMode();
    const int at = target ? int(m_view.indexOf(target)) : index;
    moveTo(at);
    m_bof = m_eof = false;
}

void Dataset::first()
{
    requireActive();
    checkBrowseMode();
    moveTo(0);
    m_bof = true;
    m_eof = m_view.isEmpty();
}

void Dataset::last()
{
    requireActive();
    checkBrowseMode();
    moveTo(recordCount() - 1);
    m_eof = true;
    m_bof = m_view.isEmpty();
}

void Dataset::next()
{
    requireActive();
    checkBrowseMode();
    if (m_current + 1 >= recordCount()) {
        m_eof = true;
        return;
    }
    moveTo(m_current + 1);
    m_bof = m_eof = false;
}

void Dataset::prior()
{
    requireActive();
    checkBrowseMode();
    if (m_current <= 0) {
        m_bof = true;
        return;
    }
    moveTo(m_current - 1);
    m_bof = m_eof = false;
}

bool Dataset::locate(const QString& fieldName, const QVariant& value, bool ignoreCase)
{
    requireActive();
    const Field* f = fieldByName(fieldName);
    for (int i = 0; i < m_view.size(); ++i) {
        const QVariant& v = m_view[i]->values[f->m_index];
        const bool equal = ignoreCase ? compareValues(v, value) == 0 && v.isNull() == value.isNull()
                                      : v == f->convert(value);
        if (equal) {
            checkBrowseMode();
            moveTo(i);
            m_bof = m_eof = false;
            return true;
        }
    }
    return false;
}

void Dataset::addNewRow(bool atEnd)
{
    requireModifiable();
    checkBrowseMode();
    auto row = std::make_unique<Row>();
    row->values = QVariantList(fieldCount());
    row->original = row->values;
    row->assigned = noneAssigned(fieldCount());
    row->pending = true;
    Row* raw = row.get();
    m_rows.push_back(std::move(row));
    const int at = atEnd || m_current < 0 ? int(m_view.size()) : m_current;
    m_view.insert(at, raw);
    m_current = at;
    m_bof = m_eof = false;
    m_state = State::Insert;
    m_modified = false;
    Q_EMIT rowsReset();
    Q_EMIT stateChanged();
    Q_EMIT currentChanged();
    calculate(*raw);
    if (onNewRecord) {
        m_inNewRecordRule = true;
        try {
            onNewRecord(*this);
        } catch (...) {
            m_inNewRecordRule = false;
            removeRow(raw);
            m_state = State::Browse;
            Q_EMIT rowsReset();
            Q_EMIT stateChanged();
            throw;
        }
        m_inNewRecordRule = false;
    }
    // Defaults from the new-record rule do not count as the user's change.
    m_modified = false;
}

void Dataset::append()
{
    addNewRow(true);
}

void Dataset::insert()
{
    addNewRow(false);
}

void Dataset::edit()
{
    requireModifiable();
    if (isEditing())
        return;
    if (m_view.isEmpty()) {
        append();
        return;
    }
    Row* row = currentRow();
    row->original = row->values;
    std::fill(row->assigned.begin(), row->assigned.end(), false);
    m_modified = false;
    setState(State::Edit);
    calculate(*row);
    Q_EMIT rowChanged(m_current);
}

bool Dataset::isModified() const
{
    return isEditing() && m_modified;
}

int Dataset::addUpdateLink(std::function<void()> update)
{
    const int id = m_nextUpdateLink++;
    m_updateLinks.emplace_back(id, std::move(update));
    return id;
}

void Dataset::removeUpdateLink(int id)
{
    std::erase_if(m_updateLinks, [id](const auto& link) { return link.first == id; });
}

void Dataset::updateRecord()
{
    // A link may remove itself or others while it runs.
    const auto links = m_updateLinks;
    for (const auto& link : links)
        link.second();
}

void Dataset::checkBrowseMode()
{
    if (!isEditing())
        return;
    updateRecord();
    if (!isEditing())
        return;
    if (m_modified)
        post();
    else
        cancel();
}

const TableInfo& Dataset::baseTableInfo()
{
    if (!m_tableInfoRead) {
        const QString table = baseTable();
        if (table.isEmpty())
            throw DatabaseError(QStringLiteral("%1: no base table to write to").arg(objectName()),
                                DatabaseError::Kind::Usage);
        m_tableInfo = m_connection->tableInfo(table);
        m_tableInfo.name = table;
        m_tableInfoRead = true;
    }
    return m_tableInfo;
}

Field* Dataset::keyField()
{
    const TableInfo& info = baseTableInfo();
    if (!info.identityColumn.isEmpty()) {
        if (Field* f = findField(info.identityColumn); f && !f->isCalculated())
            return f;
    }
    return nullptr;
}

void Dataset::writeRow(Row& row, bool inserting)
{
    const TableInfo& info = baseTableInfo();
    Field* key = keyField();
    QStringList columns;
    QVariantList values;
    for (int i = 0; i < fieldCount(); ++i) {
        Field* f = field(i);
        if (f->isCalculated() || f == key || f->dataType() == FieldType::AutoInc ||
            !info.hasColumn(f->fieldName()))
            continue;
        const QVariant& v = row.values[i];
        const bool changed = inserting ? row.assigned[std::size_t(i)] : v != row.original[i];
        if (!changed)
            continue;
        columns.append(f->fieldName());
        values.append(v);
    }
    if (inserting) {
        QString sql;
        if (columns.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(info.name);
        } else {
            QStringList marks(columns.size(), QStringLiteral("?"));
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(info.name, columns.join(QStringLiteral(", ")),
                           marks.join(QStringLiteral(", ")));
        }
        const qint64 identity = m_connection->insert(sql, values, m_timeout);
        if (key)
            row.values[key->m_index] = key->convert(identity);
        return;
    }
    if (columns.isEmpty())
        return;
    if (!key || row.original[key->m_index].isNull())
        throw DatabaseError(QStringLiteral("%1: the row cannot be written back: %2 has no key "
                                           "among the dataset's fields")
                                .arg(objectName(), info.name),
                            DatabaseError::Kind::Usage);
    QStringList sets;
    for (const QString& c : columns)
        sets.append(c + QStringLiteral(" = ?"));
    values.append(row.original[key->m_index]);
    m_connection->run(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                          .arg(info.name, sets.join(QStringLiteral(", ")), key->fieldName()),
                      values, m_timeout);
}

void Dataset::post()
{
    requireActive();
    if (!isEditing())
        return;
    updateRecord();
    if (!isEditing())
        return;
    Row* row = currentRow();
    for (int i = 0; i < fieldCount(); ++i) {
        Field* f = field(i);
        if (f->isRequired() && !f->isCalculated() && row->values[i].isNull())
            throw DatabaseError(
                QStringLiteral("Field '%1' must have a value").arg(f->displayLabel()),
                DatabaseError::Kind::Usage);
    }
    if (beforePost)
        beforePost(*this); // may throw Abort: the row stays as it is
    const bool inserting = m_state == State::Insert;
    try {
        writeRow(*row, inserting);
    } catch (...) {
        if (onPostError)
            onPostError(*this);
        throw;
    }
    row->pending = false;
    row->original = row->values;
    std::fill(row->assigned.begin(), row->assigned.end(), false);
    m_modified = false;
    setState(State::Browse);
    Q_EMIT rowChanged(m_current);
    if (afterPost)
        afterPost(*this);
}

void Dataset::removeRow(Row* row)
{
    const int at = int(m_view.indexOf(row));
    if (at >= 0)
        m_view.removeAt(at);
    const auto it = std::find_if(m_rows.begin(), m_rows.end(),
                                 [row](const std::unique_ptr<Row>& r) { return r.get() == row; });
    if (it != m_rows.end())
        m_rows.erase(it);
    if (m_view.isEmpty())
        m_current = -1;
    else if (at >= 0 && m_current >= at)
        m_current = std::clamp(at < m_current ? m_current - 1 : at, 0, int(m_view.size()) - 1);
}

void Dataset::cancel()
{
    if (!isEditing())
        return;
    Row* row = currentRow();
    if (m_state == State::Insert) {
        const int at = m_current;
        removeRow(row);
        // After an abandoned new row the previous row becomes current, as after an append.
        m_current = m_view.isEmpty() ? -1 : std::clamp(at - 1, 0, int(m_view.size()) - 1);
        if (at == 0 && !m_view.isEmpty())
            m_current = 0;
        m_modified = false;
        setState(State::Browse);
        Q_EMIT rowsReset();
        Q_EMIT currentChanged();
        return;
    }
    row->values = row->original;
    std::fill(row->assigned.begin(), row->assigned.end(), false);
    m_modified = false;
    setState(State::Browse);
    calculate(*row);
    Q_EMIT rowChanged(m_current);
}

void Dataset::deleteRecord()
{
    requireModifiable();
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_view.isEmpty())
        throw DatabaseError(QStringLiteral("%1: Cannot perform this operation on an empty dataset")
                                .arg(objectName()),
                            DatabaseError::Kind::Usage);
    if (m_state == State::Edit)
        cancel();
    if (beforeDelete)
        beforeDelete(*this);
    Row* row = currentRow();
    Field* key = keyField();
    if (!key || row->original[key->m_index].isNull())
        throw DatabaseError(QStringLiteral("%1: the row cannot be deleted: %2 has no key among "
                                           "the dataset's fields")
                                .arg(objectName(), baseTableInfo().name),
                            DatabaseError::Kind::Usage);
    m_connection->run(
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(baseTableInfo().name, key->fieldName()),
        {row->original[key->m_index]}, m_timeout);
    const int at = m_current;
    removeRow(row);
    m_current = m_view.isEmpty() ? -1 : std::min(at, int(m_view.size()) - 1);
    m_bof = m_eof = m_view.isEmpty();
    Q_EMIT rowsReset();
    Q_EMIT currentChanged();
    if (afterDelete)
        afterDelete(*this);
}

void Dataset::setFilter(const QString& text)
{
    std::unique_ptr<RowFilter> filter;
    if (!text.trimmed().isEmpty())
        filter = std::make_unique<RowFilter>(text);
    if (filter && isActive()) {
        for (const QString& name : filter->fieldNames()) {
            if (!hasHiddenColumn(name))
                fieldByName(name);
        }
    }
    m_filterText = text;
    m_filter = std::move(filter);
    if (isActive() && m_filtered) {
        checkBrowseMode();
        rebuildView();
        moveTo(0);
        m_bof = true;
        m_eof = m_view.isEmpty();
        Q_EMIT rowsReset();
        Q_EMIT currentChanged();
    }
}

void Dataset::setFiltered(bool on)
{
    if (m_filtered == on)
        return;
    m_filtered = on;
    if (isActive()) {
        checkBrowseMode();
        rebuildView();
        moveTo(0);
        m_bof = true;
        m_eof = m_view.isEmpty();
        Q_EMIT rowsReset();
        Q_EMIT currentChanged();
    }
}

void Dataset::setSort(const QString& text)
{
    m_sortText = text;
    if (isActive()) {
        checkBrowseMode();
        rebuildView();
        moveTo(0);
        Q_EMIT rowsReset();
        Q_EMIT currentChanged();
    }
}

} // namespace fb::db
