/*
 * Presents a whole table as a dataset: the table name sets both the base table and the select
 * text, and the index field names set the sort.
 */
#include "platform/db/Table.h"

namespace fb::db {

Table::Table(Connection* connection, const QString& name, QObject* parent)
    : Dataset(connection, name, parent)
{}

void Table::setTableName(const QString& table)
{
    m_table = table;
    setBaseTable(table);
}

void Table::setIndexFieldNames(const QString& names)
{
    m_index = names;
    QStringList keys = names.split(u';', Qt::SkipEmptyParts);
    for (QString& k : keys)
        k = k.trimmed() + QStringLiteral(" ASC");
    setSort(keys.join(QStringLiteral(", ")));
}

QString Table::openText() const
{
    return QStringLiteral("select * from ") + m_table;
}

} // namespace fb::db
