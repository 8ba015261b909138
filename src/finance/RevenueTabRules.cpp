// The rules of the revenue lines' dataset: a new line's defaults, the calculated figures, the
// checks before a line is stored, and the totals after a line is stored or deleted.

#include "data/MainDataModule.h"
#include "finance/RevenueFigures.h"
#include "finance/RevenueTab.h"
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

/** How a message names the line being stored: its name and its date. */
QString describeLine(const db::Dataset& dataset)
{
    const QString name = field(dataset, "RevName")->asString();
    QString text =
        name.isEmpty() ? QStringLiteral("without a name") : QStringLiteral("\"%1\"").arg(name);
    const db::Field* date = field(dataset, "RevDate");
    if (!date->isNull())
        text += QStringLiteral(" of ") + date->displayText();
    return text;
}

/** The crop's total with this line's revenue in place of what the line held; none beyond money. */
std::optional<Money> cropTotalWith(const db::Dataset& dataset, Money revenue)
{
    const int revenueField = field(dataset, "Revenue")->index();
    try {
        Money total = revenue;
        for (int row = 0; row < dataset.recordCount(); ++row) {
            const QVariant stored = dataset.valueAt(row, revenueField);
            if (row != dataset.currentIndex() && !stored.isNull())
                total += stored.value<Money>();
        }
        return total;
    } catch (const MoneyOverflow&) {
        return std::nullopt;
    }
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
    const db::Connection& connection = *data::MainDataModule->FurrowbookConnection;
    const Money unitCost = field(dataset, "UnitCost")->asMoney();
    QString what;
    if (!std::isfinite(figures.quantity))
        what = QStringLiteral("its quantity");
    else if (!connection.holdsMoneyExactly(unitCost))
        what = QStringLiteral("its unit price");
    else if (!figures.revenue || !connection.holdsMoneyExactly(*figures.revenue))
        what = QStringLiteral("its revenue");
    else if (!figures.perHectare || !connection.holdsMoneyExactly(*figures.perHectare))
        what = QStringLiteral("its revenue per ha");
    else if (!cropTotalWith(dataset, *figures.revenue))
        what = QStringLiteral("the crop's total revenue with it");
    if (what.isEmpty())
        return;
    refuse(QStringLiteral("The revenue line %1 cannot be saved: %2 is more than the database can "
                          "hold. Please check the unit price, yield and area.")
               .arg(describeLine(dataset), what));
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
