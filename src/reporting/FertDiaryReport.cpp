#include "reporting/FertDiaryReport.h"

#include "data/DiaryReportStatements.h"
#include "data/MainDataModule.h"
#include "platform/report/Label.h"
#include "reporting/FarmDiaryOptions.h"

namespace fb::reporting {

TFertDiary::TFertDiary(QObject* parent)
    : StandardReport(
          QStringLiteral("FertDiary"),
          {QStringLiteral("Fertiliser Diary"), QColor(192, 192, 192), QColor(255, 255, 255)},
          parent)
{
    addTextColumn(QStringLiteral("Field"), QStringLiteral("PaddockName"), 6, 120);
    addTextColumn(QStringLiteral("Crop"), QStringLiteral("CropName"), 130, 110);
    addTextColumn(QStringLiteral("Applied Date"), QStringLiteral("FertDate"), 245, 110);
    addNumberColumn(QStringLiteral("Area"), QStringLiteral("FertArea"), 370);
    addTextColumn(QStringLiteral("Fertiliser Name"), QStringLiteral("FertName"), 432, 150);
    addNumberColumn(QStringLiteral("Fert Rate"), QStringLiteral("FertRate"), 596);
}

ReportDefinition fertDiaryReport()
{
    ReportDefinition report;
    report.name = QStringLiteral("fert-diary");
    report.formClass = QStringLiteral("TFertDiary");
    report.makeForm = [] { return std::make_unique<TFertDiary>(); };
    QStringList items;
    for (const data::FarmDiarySort& sort : data::farmFertDiarySorts())
        items << sort.item;
    report.checks = {needsFarm(), needsConnection(), needsSeason(),
                     needsOneOf(SortOption, items, chooseSortMessage()), needsFirstDate()};
    report.options = {SortOption, FromOption};
    report.fill = [](report::ReportForm& form, data::TMainDataModule& dm,
                     const LaunchContext& context) {
        data::openFarmFertDiary(
            dm, *context.id(Level::Season), *context.id(Level::Farm), *farmDiaryFrom(context),
            *data::farmDiarySort(data::farmFertDiarySorts(), context.option(SortOption)));
        form.setDataset(dm.ADOFertDiary);
        dynamic_cast<StandardReport&>(form).QRDatabase->setText(context.text(Level::Farm) + u' ' +
                                                                context.text(Level::Season));
    };
    return report;
}

} // namespace fb::reporting
