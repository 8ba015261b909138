/*
 * Defines the field output-history report as a standard columned report over a dataset, together
 * with its registry entry. The entry names the report, makes its form, and requires a farm and a
 * field to be chosen. The form is then filled from the data module's output-history dataset.
 */
#include "reporting/OutputHistoryReport.h"

#include "data/MainDataModule.h"
#include "reporting/DatasetReport.h"

namespace fb::reporting {

TOutputHistory::TOutputHistory(QObject* parent)
    : StandardReport(QStringLiteral("OutputHistory"),
                     {QStringLiteral("Output Field History Report"), QColor(0, 0, 255),
                      QColor(255, 0, 0), Qt::white, Qt::white},
                     parent)
{
    // The columns print in the order they are added: the season and crop as text, then area, yield
    // and quantity as numbers, each bound to its dataset field.
    addTextColumn(QStringLiteral("Season"), QStringLiteral("HarvestYear"), 6, 150);
    addTextColumn(QStringLiteral("Crop"), QStringLiteral("RevName"), 165, 200);
    addNumberColumn(QStringLiteral("Crop Area"), QStringLiteral("RevPadSize"), 380);
    addNumberColumn(QStringLiteral("Yield"), QStringLiteral("RevYield"), 500);
    addNumberColumn(QStringLiteral("Quantity"), QStringLiteral("RevQuantity"), 580);
}

ReportDefinition outputHistoryReport()
{
    // Everything is handed to datasetReport. It gets the exported name, the form class and a
    // factory for the form. It also gets the farm and field levels, the message shown when they
    // are not both chosen, the dataset member to open, and two further farm-and-field level lists.
    return datasetReport({QStringLiteral("output-history"),
                          QStringLiteral("TOutputHistory"),
                          [] { return std::make_unique<TOutputHistory>(); },
                          {Level::Farm, Level::Field},
                          QStringLiteral("Please select a farm and paddock"),
                          &data::TMainDataModule::ADOOutputHistory,
                          {Level::Farm, Level::Field},
                          {Level::Farm, Level::Field}});
}

} // namespace fb::reporting
