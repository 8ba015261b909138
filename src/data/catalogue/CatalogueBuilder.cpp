/*
 * Creates datasets, tables and commands on one connection and records each in lists the caller
 * holds, passed by reference so the builder only fills them. Datasets and tables are constructed
 * with owner, while commands are held by the unique_ptr vector. Every object's name is appended to
 * names in creation order, so names runs across all three kinds.
 */
#include "data/catalogue/CatalogueBuilder.h"

#include "platform/db/Command.h"
#include "platform/db/Dataset.h"
#include "platform/db/Table.h"

namespace fb::data::catalogue {

CatalogueBuilder::CatalogueBuilder(db::Connection* connection, QObject* owner,
                                   QList<db::Dataset*>& datasets, QStringList& names,
                                   std::vector<std::unique_ptr<db::Command>>& commands)
    : m_connection(connection)
    , m_owner(owner)
    , m_datasets(datasets)
    , m_names(names)
    , m_commands(commands)
{}

db::Dataset* CatalogueBuilder::dataset(const QString& name, const QStringList& lines)
{
    auto* ds = new db::Dataset(m_connection, name, m_owner);
    // With no lines the dataset keeps its default command, for callers that set one later.
    if (!lines.isEmpty())
        ds->setCommandLines(lines);
    m_datasets.append(ds);
    m_names.append(name);
    return ds;
}

db::Table* CatalogueBuilder::table(const QString& name, const QString& tableName)
{
    auto* t = new db::Table(m_connection, name, m_owner);
    t->setTableName(tableName);
    m_datasets.append(t);
    m_names.append(name);
    return t;
}

db::Command* CatalogueBuilder::command(const QString& name)
{
    m_commands.push_back(std::make_unique<db::Command>(m_connection, name));
    m_names.append(name);
    // The pointer stays valid as the vector grows, because reallocation moves the unique_ptr, not
    // the Command it holds.
    return m_commands.back().get();
}

} // namespace fb::data::catalogue
