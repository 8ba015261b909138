#pragma once

#include "platform/report/ReportText.h"

namespace fb::db {
class Field;
}

namespace fb::report {

/**
 * A field of a dataset's current record, printed with the field's display pattern. Without a
 * dataset of its own it prints from the dataset that drives its band (the report's for bands
 * no dataset drives). A field the dataset does not have is an error, not an empty text.
 */
class DataField : public ReportText
{
    Q_OBJECT

public:
    DataField(const QString& name, db::Dataset* dataset, const QString& fieldName,
              QObject* parent = nullptr);

    db::Dataset* dataset() const { return m_dataset; }
    void setDataset(db::Dataset* dataset) { m_dataset = dataset; }
    QString fieldName() const { return m_fieldName; }

    QString text(const PrintContext& context) const override;
    QString plainText(const PrintContext& context) const override;

private:
    db::Field* field(const PrintContext& context) const;

    db::Dataset* m_dataset;
    QString m_fieldName;
};

} // namespace fb::report
