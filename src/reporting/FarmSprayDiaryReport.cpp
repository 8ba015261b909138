/*
 * Defines the spray diary form's eight columns, each reading one field of the diary's dataset at a
 * fixed left position, and registers the form as "spray-diary" through farmDiaryReport with the
 * spray sorts, the spray statement and ADOSprayDiary. The returned definition then gains a
 * hand-over that names another report for two of the sort items.
 */
#include "reporting/FarmSprayDiaryReport.h"

#include "data/DiaryReportStatements.h"
#include "data/MainDataModule.h"
#include "reporting/FarmDiaryReport.h"

namespace fb::reporting {

TSprayDiary::TSprayDiary(QObject* parent)
    : StandardReport(
          QStringLiteral("SprayDiary"),
          {QStringLiteral("Spray Diary"), activeCaptionGradientColour(), QColor(166, 202, 240)},
          parent)
{
    // Text columns take a left position and a width, so Field spans 6 to 106, just short of Crop
    // at 108; number columns take only a left position.
    addTextColumn(QStringLiteral("Field"), QStringLiteral("PaddockName"), 6, 100);
    addTextColumn(QStringLiteral("Crop"), QStringLiteral("CropName"), 108, 82);
    addTextColumn(QStringLiteral("Spray Date"), QStringLiteral("SpraySprayedDate"), 192, 98);
    addTextColumn(QStringLiteral("Visit Date"), QStringLiteral("SprayVisitDate"), 302, 90);
    addNumberColumn(QStringLiteral("Area"), QStringLiteral("SprayArea"), 400);
    addTextColumn(QStringLiteral("Chemical"), QStringLiteral("SprayName"), 458, 110);
    addNumberColumn(QStringLiteral("Spray"), QStringLiteral("SprayRate"), 574);
    addNumberColumn(QStringLiteral("Water"), QStringLiteral("SprayWaterRate"), 640);
    // SprayConsultant is read (a sort needs it) but not printed.
}

ReportDefinition farmSprayDiaryReport()
{
    // The checks run farm, then season, then connection, so a missing farm is refused before a
    // missing season.
    ReportDefinition report = farmDiaryReport({QStringLiteral("spray-diary"),
                                               QStringLiteral("TSprayDiary"),
                                               [] { return std::make_unique<TSprayDiary>(); },
                                               {needsFarm(), needsSeason(), needsConnection()},
                                               data::farmSprayDiarySorts(),
                                               data::openFarmSprayDiary,
                                               &data::TMainDataModule::ADOSprayDiary});
    // As the Spray Diary button does: these sort items print the crop's own record and the
    // farm's legal record.
    report.handOver = [](const LaunchContext& context) {
        // Traced: "Spray Record (legal)" gives "spray-legal", "Displayed Crop" gives
        // "spray-record", and any other sort text, an absent option included, gives an empty name.
        const QString sort = context.option(SortOption);
        if (sort == LegalSprayRecord)
            return QStringLiteral("spray-legal");
        return sort == DisplayedCrop ? QStringLiteral("spray-record") : QString();
    };
    return report;
}

} // namespace fb::reporting
