/*
 * Prints one dataset field. field takes the element's own dataset, or else the one the print
 * context carries. The printed text is the field's display text, while the row export uses
 * csvCellText of the field's raw value.
 */
#include "platform/report/DataField.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Dataset.h"
#include "platform/report/CsvWriter.h"

namespace fb::report {

DataField::DataField(const QString& name, db::Dataset* dataset, const QString& fieldName,
                     QObject* parent)
    : ReportText(name, parent)
    , m_dataset(dataset)
    , m_fieldName(fieldName)
{}

db::Field* DataField::field(const PrintContext& context) const
{
    // With no dataset on the element and none in the context, printing is a usage error rather
    // than an empty cell.
    db::Dataset* dataset = m_dataset ? m_dataset : context.dataset;
    if (!dataset)
        throw db::DatabaseError(
            QStringLiteral("%1: no dataset to print %2 from").arg(objectName(), m_fieldName),
            db::DatabaseError::Kind::Usage);
    return dataset->fieldByName(m_fieldName);
}

QString DataField::text(const PrintContext& context) const
{
    return field(context)->displayText();
}

QString DataField::plainText(const PrintContext& context) const
{
    return csvCellText(field(context)->value());
}

} // namespace fb::report
