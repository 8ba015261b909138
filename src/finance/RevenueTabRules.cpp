// The rules of the revenue lines' dataset: a new line's defaults, the calculated figures, the
// checks before a line is stored, and the totals after a line is stored or deleted.

#include "data/MainDataModule.h"
#include "finance/RevenueFigures.h"
#include "finance/RevenueTab.h"
#include "finance/StorableLine.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/rtl/Clock.h"
#include "platform/ui/Dialogs.h"
#include "selection/Selection.h"

#include <cmath>

namespace fb::finance {

namespace {

using Level = selection::Selection::Level;

db::Field* field(const db::Dataset& dataset, const char* name)
{
    return dataset.fieldByName(QLatin1String(name));
}

[[noreturn]] void refuse(const QString& message)
{
    ui::Dialogs::current().message(message);
    throw db::Abort();
}

} // namespace

void RevenueTab::ADODataSetRevNewRecord(db::Dataset& dataset)
{
    field(dataset, "RevDate")->setAsDateTime(Clock::today().startOfDay());
    // A line added while no crop is chosen starts without the crop's area and name; saving it
    // asks for the crop.
    const std::optional<int> cropId = m_context.selection.id(Level::Crop);
    if (!cropId)
        return;
    field(dataset, "RevPadSize")->setAsFloat(data::MainDataModule->GetCropSize(*cropId));
    field(dataset, "RevName")->setAsString(m_context.selection.text(Level::Crop));
}

void RevenueTab::ADODataSetRevCalcFields(db::Dataset& dataset)
{
    const db::Field* unitCost = field(dataset, "UnitCost");
    const db::Field* yield = field(dataset, "RevYield");
    const db::Field* area = field(dataset, "RevPadSize");
    if (unitCost->isNull() || yield->isNull() || area->isNull())
        return;
    const RevenueFigures figures =
        revenueFigures(unitCost->asMoney(), yield->asFloat(), area->asFloat());
    // Figures beyond what can be stored stay empty; saving the line says why.
    if (std::isfinite(figures.quantity))
        field(dataset, "QuantityCalc")->setAsFloat(figures.quantity);
    if (figures.revenue)
        field(dataset, "Rev")->setAsMoney(*figures.revenue);
    if (figures.perHectare)
        field(dataset, "Cost")->setAsMoney(*figures.perHectare);
}

void RevenueTab::ADODataSetRevBeforePost(db::Dataset& dataset)
{
    const selection::Selection& chosen = m_context.selection;
    if (chosen.showsPlaceholder(Level::Crop))
        refuse(QStringLiteral("Please select a crop"));
    const std::optional<int> yearId = chosen.id(Level::Season);
    const std::optional<int> padId = chosen.id(Level::Field);
    const std::optional<int> cropId = chosen.id(Level::Crop);
    // A season or field list showing a text that names no item: the line would belong nowhere.
    if (!yearId || !padId || !cropId)
        refuse(QStringLiteral("Please select a year, farm, paddock and crop."));
    field(dataset, "YearId")->setAsInteger(*yearId);
    field(dataset, "PaddockID")->setAsInteger(*padId);
    field(dataset, "CropId")->setAsInteger(*cropId);

    const db::Field* unitCost = field(dataset, "UnitCost");
    const db::Field* yield = field(dataset, "RevYield");
    const db::Field* area = field(dataset, "RevPadSize");
    if (unitCost->isNull() || yield->isNull() || area->isNull())
        refuse(QStringLiteral("Please enter a unit price, yield and area."));
    refuseWhatCannotBeStored(
        dataset, revenueFigures(unitCost->asMoney(), yield->asFloat(), area->asFloat()));

    field(dataset, "RevCost")->setValue(field(dataset, "Cost")->value());
    field(dataset, "RevQuantity")->setValue(field(dataset, "QuantityCalc")->value());
    field(dataset, "Revenue")->setValue(field(dataset, "Rev")->value());
}

void RevenueTab::refuseWhatCannotBeStored(db::Dataset& dataset, const RevenueFigures& figures)
{
    StorableLine line{QStringLiteral("revenue line"),
                      describeLine(dataset, "RevName", "RevDate"),
                      {},
                      QStringLiteral("the crop's total revenue with it"),
                      {},
                      QStringLiteral("Please check the unit price, yield and area.")};
    // A quantity beyond a double is beyond any column.
    if (!std::isfinite(figures.quantity))
        line.amounts.push_back({QStringLiteral("its quantity"), std::nullopt});
    line.amounts.push_back(
        {QStringLiteral("its unit price"), field(dataset, "UnitCost")->asMoney()});
    line.amounts.push_back({QStringLiteral("its revenue"), figures.revenue});
    line.amounts.push_back({QStringLiteral("its revenue per ha"), figures.perHectare});
    // The crop's lines are all in the grid: their sum with this one in place of what it held.
    line.total = [&dataset, &figures] {
        return totalWithLine(dataset, "Revenue", *figures.revenue);
    };
    refuseUnlessStorable(*data::MainDataModule->FurrowbookConnection, line);
}

void RevenueTab::ADODataSetRevAfterPost(db::Dataset&)
{
    ShowRevenueTotals();
}

void RevenueTab::ADODataSetRevAfterDelete(db::Dataset& dataset)
{
    if (!dataset.isEmpty())
        ShowRevenueTotals();
    else
        zeroTotals();
}

} // namespace fb::finance
