/*
 * Finds a column by name with a linear, case-insensitive search, in a result's columns and in a
 * table's columns.
 */
#include "platform/db/Driver.h"

namespace fb::db {

int ResultSet::columnIndex(const QString& name) const
{
    // With duplicate names, the first one wins.
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool TableInfo::hasColumn(const QString& column) const
{
    for (const ColumnInfo& c : columns) {
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace fb::db
