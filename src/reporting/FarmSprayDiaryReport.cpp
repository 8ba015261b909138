#include "reporting/FarmSprayDiaryReport.h"

#include "data/DiaryReportStatements.h"
#include "data/MainDataModule.h"
#include "platform/report/Label.h"
#include "reporting/FarmDiaryOptions.h"

namespace fb::reporting {

TSprayDiary::TSprayDiary(QObject* parent)
    : StandardReport(
          QStringLiteral("SprayDiary"),
          {QStringLiteral("Spray Diary"), activeCaptionGradientColour(), QColor(166, 202, 240)},
          parent)
{
    addTextColumn(QStringLiteral("Field"), QStringLiteral("PaddockName"), 6, 100);
    addTextColumn(QStringLiteral("Crop"), QStringLiteral("CropName"), 110, 85);
    addTextColumn(QStringLiteral("Spray Date"), QStringLiteral("SpraySprayedDate"), 200, 92);
    addTextColumn(QStringLiteral("Visit Date"), QStringLiteral("SprayVisitDate"), 296, 86);
    addNumberColumn(QStringLiteral("Area"), QStringLiteral("SprayArea"), 386);
    addTextColumn(QStringLiteral("Chemical"), QStringLiteral("SprayName"), 444, 110);
    addNumberColumn(QStringLiteral("Spray"), QStringLiteral("SprayRate"), 560);
    addNumberColumn(QStringLiteral("Water"), QStringLiteral("SprayWaterRate"), 626);
    // SprayConsultant is read (a sort needs it) but not printed.
}

ReportDefinition farmSprayDiaryReport()
{
    ReportDefinition report;
    report.name = QStringLiteral("spray-diary");
    report.formClass = QStringLiteral("TSprayDiary");
    report.makeForm = [] { return std::make_unique<TSprayDiary>(); };
    QStringList items;
    for (const data::FarmDiarySort& sort : data::farmSprayDiarySorts())
        items << sort.item;
    report.checks = {needsFarm(), needsSeason(), needsConnection(),
                     needsOneOf(SortOption, items, chooseSortMessage()), needsFirstDate()};
    report.options = {SortOption, FromOption};
    report.fill = [](report::ReportForm& form, data::TMainDataModule& dm,
                     const LaunchContext& context) {
        data::openFarmSprayDiary(
            dm, *context.id(Level::Season), *context.id(Level::Farm), *farmDiaryFrom(context),
            *data::farmDiarySort(data::farmSprayDiarySorts(), context.option(SortOption)));
        form.setDataset(dm.ADOSprayDiary);
        dynamic_cast<StandardReport&>(form).QRDatabase->setText(context.text(Level::Farm) + u' ' +
                                                                context.text(Level::Season));
    };
    return report;
}

} // namespace fb::reporting
