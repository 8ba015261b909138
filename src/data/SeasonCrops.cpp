/*
 * Lists the crops of one farm in one season with a single query that joins crops to their fields.
 * It then fills in each crop's revenue and expense totals by calling the data module's total
 * lookups once per crop.
 */
#include "data/SeasonCrops.h"

#include "data/MainDataModule.h"

namespace fb::data {

namespace {

const QString CropsOfFarm =
    QStringLiteral("select p.PaddockId, c.CropId, p.PaddockName, c.CropName, c.CropSize\r\n"
                   "from agr.Crop c inner join agr.Paddock p on p.PaddockId = c.PaddockId\r\n"
                   "where c.YearId = :YearId and p.FarmId = :FarmId\r\n"
                   "order by p.PaddockName, c.CropName, c.CropId");

} // namespace

std::vector<SeasonCrop> seasonCrops(TMainDataModule& dm, int yearId, int farmId)
{
    QString text = CropsOfFarm;
    // Each named parameter becomes a positional "?". The where clause names YearId before FarmId,
    // so the values passed below are bound in that order.
    text.replace(QStringLiteral(":YearId"), QStringLiteral("?"))
        .replace(QStringLiteral(":FarmId"), QStringLiteral("?"));
    const db::ResultSet result =
        dm.FurrowbookConnection->run(CropsOfFarm, text, {yearId, farmId}, -1);
    std::vector<SeasonCrop> crops;
    for (const QVariantList& row : result.rows) {
        SeasonCrop crop;
        crop.paddockId = row.value(0).toInt();
        crop.cropId = row.value(1).toInt();
        crop.paddockName = row.value(2).toString();
        crop.cropName = row.value(3).toString();
        crop.cropSize = row.value(4).toDouble();
        crops.push_back(crop);
    }
    // The totals come from the module's own total queries, reopened for each crop with its field
    // and crop ids, so n crops cost 2n further queries. A crop without lines gets the zero those
    // lookups give.
    for (SeasonCrop& crop : crops) {
        crop.revenue = dm.GetRevenueTotal(yearId, crop.paddockId, crop.cropId);
        crop.expenses = dm.GetExpenseTotal(yearId, crop.paddockId, crop.cropId);
    }
    return crops;
}

} // namespace fb::data
