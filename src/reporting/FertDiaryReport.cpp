/*
 * Defines the fertiliser diary form's six columns over ADOFertDiary and registers it as
 * "fert-diary" through farmDiaryReport, with the fertiliser sorts and statement. Unlike the spray
 * diary, it sets no hand-over on the definition it returns.
 */
#include "reporting/FertDiaryReport.h"

#include "data/DiaryReportStatements.h"
#include "data/MainDataModule.h"
#include "reporting/FarmDiaryReport.h"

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
    // The checks run farm, then connection, then season. With a farm, a connection and a season
    // all missing, the farm's refusal is the one given.
    return farmDiaryReport({QStringLiteral("fert-diary"),
                            QStringLiteral("TFertDiary"),
                            [] { return std::make_unique<TFertDiary>(); },
                            {needsFarm(), needsConnection(), needsSeason()},
                            data::farmFertDiarySorts(),
                            data::openFarmFertDiary,
                            &data::TMainDataModule::ADOFertDiary});
}

} // namespace fb::reporting
