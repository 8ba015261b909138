#pragma once

#include <QString>

namespace fb::db {

class Dataset;

/** Binds a dataset to the grids and edit boxes that show it. */
class DataSource
{
public:
    DataSource(QString name, Dataset* dataset)
        : m_name(std::move(name))
        , m_dataset(dataset)
    {}
    QString name() const { return m_name; }
    Dataset* dataset() const { return m_dataset; }
    void setDataset(Dataset* dataset) { m_dataset = dataset; }

private:
    QString m_name;
    Dataset* m_dataset;
};

} // namespace fb::db
