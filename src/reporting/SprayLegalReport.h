#pragma once

#include "reporting/ReportDefinition.h"
#include "reporting/StandardReport.h"

#include <memory>

namespace fb::db {
class Dataset;
class Connection;
} // namespace fb::db

namespace fb::reporting {

/**
 * The spray record the law asks for: a season's dated sprays on a farm with every field of the
 * record in the law's order, the property and its occupier in the page header, and what each
 * record still lacks.
 */
class TSprayLegalRecord : public StandardReport
{
    Q_OBJECT

public:
    explicit TSprayLegalRecord(QObject* parent = nullptr);
    ~TSprayLegalRecord() override;

    /** The record's rows, made on the connection at the first fill. */
    db::Dataset& rows(db::Connection* connection);

    report::Label* QRProperty;

private:
    std::unique_ptr<db::Dataset> m_rows;
};

/** "spray-legal": the farm, season and connection checks, then the first date. */
ReportDefinition sprayLegalReport();

} // namespace fb::reporting
