/*
 * Builds the fields of a Dataset, looks them up by name and reads and writes their values in the
 * current row. On each open, buildFields either maps fields declared beforehand onto the result's
 * columns or makes fields from the columns. Field objects whose name and type return unchanged are
 * reused, so pointers held elsewhere stay valid. m_columnOfField gives each field's column, or -1
 * for a calculated one, and first-occurring columns with no field are kept as hidden names. Values
 * sit in Row::values at each Field's m_index. setFieldValue writes there and reruns calculate,
 * which clears the calculated slots and calls onCalcFields with the row made current through
 * m_calcRow.
 */
#include "platform/db/DatabaseError.h"
#include "platform/db/Dataset.h"

namespace fb::db {

namespace {

/** A column the driver could not type takes the type of its first non-null value. */
FieldType typeOfValues(const ResultSet& result, int column)
{
    // Rows are scanned in order and the first non-null cell alone decides, so a later row holding
    // another type does not change the result.
    for (const QVariantList& row : result.rows) {
        const QVariant& v = row[column];
        if (v.isNull())
            continue;
        switch (v.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
            return FieldType::Integer;
        case QMetaType::Double:
            return FieldType::Float;
        case QMetaType::QDateTime:
            return FieldType::DateTime;
        default:
            // Money is a user type and cannot be a case label, so it is matched by meta type;
            // every other type falls back to Text.
            return v.metaType() == QMetaType::fromType<Money>() ? FieldType::Money
                                                                : FieldType::Text;
        }
    }
    // An empty result, or a column that is null in every row, gives Unknown.
    return FieldType::Unknown;
}

} // namespace

Field* Dataset::addField(const QString& name, FieldType type, int size)
{
    // The false marks a stored field, where addCalculatedField passes true; the index is read
    // before the push, so it is the position the field is about to take.
    auto field = std::make_unique<Field>(this, name, type, size, false);
    Field* raw = field.get();
    raw->m_index = fieldCount();
    // Only a stored field sets m_declared, which makes buildFields map fields to columns instead
    // of rebuilding them from the query.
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
    // Names match without regard to case, and the first match in field order wins.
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
    // The column maps are rebuilt from scratch on each open, so no mapping from an earlier result
    // survives.
    m_columnOfField.clear();
    m_hiddenNames.clear();
    m_hiddenColumns.clear();
    if (m_declared)
        mapDeclaredFields(result);
    else
        fieldsFromColumns(result);
}

void Dataset::mapDeclaredFields(const ResultSet& result)
{
    // Declared fields: the same objects on every open, so that holders keep them.
    for (const auto& f : m_fields) {
        // Calculated fields get -1 because no column holds them; a stored field whose name has no
        // column stops the open.
        const int column = f->isCalculated() ? -1 : result.columnIndex(f->fieldName());
        if (column < 0 && !f->isCalculated())
            throw DatabaseError(
                QStringLiteral("%1: Field '%2' not found").arg(objectName(), f->fieldName()),
                DatabaseError::Kind::Usage);
        m_columnOfField.append(column);
    }
    for (int c = 0; c < result.columns.size(); ++c) {
        const QString& name = result.columns[c].name;
        // columnIndex(name) == c keeps only the first column of a repeated name; e.g. columns ID,
        // Name, ID, Extra with fields ID and Name make only Extra (column 3) hidden.
        if (result.columnIndex(name) == c && !findField(name)) {
            m_hiddenNames.append(name);
            m_hiddenColumns.append(c);
        }
    }
}

void Dataset::fieldsFromColumns(const ResultSet& result)
{
    // No declared fields: the columns the query returns, the first of a repeated name. Only
    // calculated fields may have been declared; they follow the columns.
    std::vector<std::unique_ptr<Field>> calculated;
    // Every field is moved out of m_fields into one of two lists, leaving empty pointers that the
    // clear below drops.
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
        // A type the driver reports wins; only Unknown falls back to scanning the values.
        const FieldType type = col.type == FieldType::Unknown ? typeOfValues(result, c) : col.type;
        // A field that comes back unchanged is the same object, so that holders keep it.
        std::unique_ptr<Field> field;
        for (auto& old : previous) {
            // The match here is case-sensitive and needs the same type; a taken entry becomes
            // null, so each old field is reused at most once, and those not reused are destroyed
            // with previous.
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
    // Indexes are renumbered after every field is placed, because calculated fields now follow the
    // columns; e.g. columns A, B and calculated C give 0, 1, 2.
    for (int i = 0; i < int(m_fields.size()); ++i)
        m_fields[std::size_t(i)]->m_index = i;
}

Dataset::Row* Dataset::currentRow()
{
    // While onCalcFields runs, reads and writes go to the row being calculated, which need not be
    // the row at m_current.
    if (m_calcRow)
        return m_calcRow;
    // An out-of-range position, including -1 on an empty view, gives null.
    return m_current >= 0 && m_current < m_view.size() ? m_view[m_current] : nullptr;
}

const Dataset::Row* Dataset::currentRow() const
{
    // Reuses the non-const lookup, which changes no state.
    return const_cast<Dataset*>(this)->currentRow();
}

QVariant Dataset::fieldValue(const Field& f) const
{
    const Row* row = currentRow();
    // A missing row or an index past the row's values gives an invalid QVariant instead of an
    // error.
    if (!row || f.m_index < 0 || f.m_index >= row->values.size())
        return QVariant();
    return row->values[f.m_index];
}

QVariant Dataset::valueAt(int row, int fieldIndex) const
{
    // Reads by view position, so it ignores m_calcRow and the current row.
    if (row < 0 || row >= m_view.size() || fieldIndex < 0 || fieldIndex >= fieldCount())
        return QVariant();
    return m_view[row]->values[fieldIndex];
}

void Dataset::setFieldValue(Field& f, const QVariant& value)
{
    // Under the calculate rule only calculated fields may be set and editing is not required;
    // otherwise the dataset must be editing.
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
    // Writes from the calculate rule stop here: no assigned flag, no modified flag, no
    // recalculation and no signals, so the rule does not start itself again.
    if (m_state == State::CalcFields)
        return;
    if (!f.isCalculated()) {
        // assigned records which fields were set; writeRow uses it to choose the columns of an
        // INSERT.
        row->assigned[std::size_t(f.m_index)] = true;
        // Values set by the new-record rule are not counted as changes.
        if (!m_inNewRecordRule)
            m_modified = true;
        // Each stored write reruns the rule so calculated values follow it; setting a calculated
        // field outside the rule skips this.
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
            // Calculated slots are cleared first, so a field the rule leaves unset is null and
            // does not keep an old value.
            row.values[i] = QVariant();
            anyCalculated = true;
        }
    }
    if (!anyCalculated || !onCalcFields)
        return;
    // The caller's state and calculation row are saved and put back, whether the rule returns or
    // throws.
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

} // namespace fb::db
