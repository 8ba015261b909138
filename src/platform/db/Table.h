#pragma once

#include "platform/db/Dataset.h"

namespace fb::db {

/** A dataset over one whole table, kept in the order of its index fields. */
class Table : public Dataset
{
    Q_OBJECT

public:
    Table(Connection* connection, const QString& name, QObject* parent = nullptr);

    QString tableName() const { return m_table; }
    void setTableName(const QString& table);
    /** "ExpName" or "ExpCatID;ExpName": the row order. */
    QString indexFieldNames() const { return m_index; }
    void setIndexFieldNames(const QString& names);

protected:
    QString openText() const override;

private:
    QString m_table;
    QString m_index;
};

} // namespace fb::db
