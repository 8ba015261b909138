#pragma once

#include "reporting/ReportDefinition.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace fb::db {
class Dataset;
}
namespace fb::data {
class TMainDataModule;
}

namespace fb::reporting {

class StandardReport;

/** What a report on the common page that prints one dataset of the data module fixes. */
struct DatasetReport
{
    QString name;
    QString formClass;
    std::function<std::unique_ptr<StandardReport>()> makeForm;
    /** Checked first, in order, then the connection. */
    std::vector<Level> needs;
    QString missingMessage;
    /** The report's dataset of the data module. */
    db::Dataset* data::TMainDataModule::*dataset;
    /** The ids that fill its parameters, by position. */
    std::vector<Level> parameters;
    /** The levels whose texts, joined by a blank, make the context label QRDatabase. */
    std::vector<Level> context;
};

/**
 * The definition of such a report: its selection check and the connection check, then the
 * dataset closed, its parameters set by position to the chosen ids and opened, the report
 * printing it, and the context label set.
 */
ReportDefinition datasetReport(DatasetReport report);

} // namespace fb::reporting
