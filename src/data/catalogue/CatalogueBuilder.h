#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QObject;

namespace fb::db {
class Command;
class Connection;
class Dataset;
class Table;
} // namespace fb::db

namespace fb::data::catalogue {

/**
 * Makes the data module's catalogue objects on its connection, owned by the module, and keeps
 * them in the order they are made: that order is the catalogue's declaration order.
 */
class CatalogueBuilder
{
public:
    CatalogueBuilder(db::Connection* connection, QObject* owner, QList<db::Dataset*>& datasets,
                     QStringList& names, std::vector<std::unique_ptr<db::Command>>& commands);

    /** A dataset with these command lines; none when its text is set at run time. */
    db::Dataset* dataset(const QString& name, const QStringList& lines = {});
    db::Table* table(const QString& name, const QString& tableName);
    db::Command* command(const QString& name);

private:
    db::Connection* m_connection;
    QObject* m_owner;
    QList<db::Dataset*>& m_datasets;
    QStringList& m_names;
    std::vector<std::unique_ptr<db::Command>>& m_commands;
};

} // namespace fb::data::catalogue
