/*
 * Builds and opens the farm-wide spray and fertiliser diary queries, covering one season on one
 * farm in an order the user picks from a fixed list. A sort is found by its exact item text. Its
 * keys become the ORDER BY clause and, for sprays, its required field becomes a not-null
 * condition. The open helpers close the target dataset, give it the new text and open it, leaving
 * it closed if the open fails.
 */
#include "data/DiaryReportStatements.h"

#include "data/MainDataModule.h"
#include "data/SqlText.h"
#include "platform/db/Dataset.h"

namespace fb::data {

namespace {

QString orderBy(const FarmDiarySort& sort)
{
    // Keys are joined in list order, for example " ORDER BY PaddockName, CropName,
    // SpraySprayedDate" for the spray Field sort.
    return QStringLiteral(" ORDER BY ") + sort.keys.join(QStringLiteral(", "));
}

/** A failed open leaves the dataset closed rather than half-open. */
void reopen(db::Dataset& rows, const QString& text)
{
    rows.close();
    rows.setCommandText(text);
    try {
        rows.open();
    } catch (...) {
        // The exception still reaches the caller after the close.
        rows.close();
        throw;
    }
}

} // namespace

const QList<FarmDiarySort>& farmSprayDiarySorts()
{
    // Each entry is the item text, the three ORDER BY keys, then the column that must be non-null.
    // Date Sprayed needs SpraySprayedDate, Date Consulted needs SprayConsultant and Field needs
    // SprayVisitDate.
    static const QList<FarmDiarySort> sorts{
        {QStringLiteral("Date Sprayed"),
         {QStringLiteral("SpraySprayedDate"), QStringLiteral("PaddockName"),
          QStringLiteral("CropName")},
         QStringLiteral("SpraySprayedDate")},
        {QStringLiteral("Date Consulted"),
         {QStringLiteral("SprayVisitDate"), QStringLiteral("PaddockName"),
          QStringLiteral("CropName")},
         QStringLiteral("SprayConsultant")},
        {QStringLiteral("Field"),
         {QStringLiteral("PaddockName"), QStringLiteral("CropName"),
          QStringLiteral("SpraySprayedDate")},
         QStringLiteral("SprayVisitDate")},
    };
    return sorts;
}

const QList<FarmDiarySort>& farmFertDiarySorts()
{
    // The fertiliser sorts leave requiredField empty, and farmFertDiaryText never reads it.
    static const QList<FarmDiarySort> sorts{
        {QStringLiteral("Date Applied"),
         {QStringLiteral("FertDate"), QStringLiteral("PaddockName"), QStringLiteral("CropName")},
         QString()},
        {QStringLiteral("Field"),
         {QStringLiteral("PaddockName"), QStringLiteral("CropName"), QStringLiteral("FertDate")},
         QString()},
    };
    return sorts;
}

std::optional<FarmDiarySort> farmDiarySort(const QList<FarmDiarySort>& sorts, const QString& text)
{
    // Returns a copy of the first match, so the static lists are never handed out for change.
    for (const FarmDiarySort& sort : sorts) {
        if (sort.item == text)
            return sort;
    }
    return std::nullopt;
}

QString farmSprayDiaryText(int yearId, int farmId, QDate from, const FarmDiarySort& sort)
{
    // The date test is strictly greater, so a row dated on from itself is left out, while undated
    // rows are kept.
    return QStringLiteral("SET DATEFORMAT dmy SELECT PaddockName,CropName,SprayVisitDate,"
                          "SprayConsultant, SpraySprayedDate,SprayName,SprayRate,SprayWaterRate,"
                          "SprayArea FROM agr.Spray, agr.Paddock, agr.Crop WHERE "
                          "agr.Spray.PaddockId = agr.Paddock.PaddockId AND agr.Spray.CropId = "
                          "agr.Crop.CropId AND agr.Spray.YearId = ") +
           sql::id(yearId) + QStringLiteral(" AND agr.Paddock.FarmId = ") + sql::id(farmId) +
           QStringLiteral(" AND (agr.Spray.SpraySprayedDate > ") + sql::dateDmy(from) +
           QStringLiteral(" OR agr.Spray.SpraySprayedDate is NULL) AND ") + sort.requiredField +
           QStringLiteral(" is not NULL") + orderBy(sort) + QStringLiteral(" SET DATEFORMAT mdy");
}

QString farmFertDiaryText(int yearId, int farmId, QDate from, const FarmDiarySort& sort)
{
    return QStringLiteral("SET DATEFORMAT dmy SELECT PaddockName,CropName, FertDate,FertName,"
                          "FertRate,FertArea FROM agr.Fertilizer, agr.Paddock, agr.Crop WHERE "
                          "agr.Fertilizer.PaddockId = agr.Paddock.PaddockId AND "
                          "agr.Fertilizer.CropId = agr.Crop.CropId AND agr.Fertilizer.YearId = ") +
           sql::id(yearId) + QStringLiteral(" AND agr.Paddock.FarmId = ") + sql::id(farmId) +
           QStringLiteral(" AND (agr.Fertilizer.FertDate > ") + sql::dateDmy(from) +
           QStringLiteral(" OR agr.Fertilizer.FertDate is NULL)") + orderBy(sort) +
           QStringLiteral(" SET DATEFORMAT mdy");
}

void openFarmSprayDiary(TMainDataModule& dm, int yearId, int farmId, QDate from,
                        const FarmDiarySort& sort)
{
    reopen(*dm.ADOSprayDiary, farmSprayDiaryText(yearId, farmId, from, sort));
}

void openFarmFertDiary(TMainDataModule& dm, int yearId, int farmId, QDate from,
                       const FarmDiarySort& sort)
{
    reopen(*dm.ADOFertDiary, farmFertDiaryText(yearId, farmId, from, sort));
}

} // namespace fb::data
