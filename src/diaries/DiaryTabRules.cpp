// A diary's dataset rules: the row's cost, its checks before it is stored, and its expense line.

#include "data/LineRules.h"
#include "data/MainDataModule.h"
#include "diaries/DiaryTab.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "selection/Selection.h"

namespace fb::diaries {

namespace {

using Level = selection::Selection::Level;

// Because it is noreturn, callers need no return after refusing; the message is shown before
// db::Abort leaves the rule.
[[noreturn]] void refuse(const QString& message)
{
    ui::Dialogs::current().message(message);
    throw db::Abort();
}

} // namespace

// Cost and Exp are filled only when the unit cost, rate and area are all set. On overflow they
// stay null, and beforePost then refuses the row with its "more than can be stored" message.
void DiaryTab::calcFields(db::Dataset&)
{
    const db::Field* unitCost = field(QStringLiteral("UnitCost"));
    const db::Field* rate = field(m_diary.rateField);
    const db::Field* area = field(m_diary.areaField);
    if (unitCost->isNull() || rate->isNull() || area->isNull())
        return;
    try {
        const Money cost = fb::lines::costPerHectare(unitCost->asMoney(), rate->asFloat());
        field(QStringLiteral("Cost"))->setAsMoney(cost);
        field(QStringLiteral("Exp"))->setAsMoney(fb::lines::lineTotal(cost, area->asFloat()));
    } catch (const MoneyOverflow&) {
        // Left empty; storing the row says what is wrong.
    }
}

// The steps run in a fixed order: the crop check, then the selection's ids written into the row,
// then the required inputs, then the calculated values copied into the stored fields, then the
// diary's own check, and only last the insert flag, so a refusal at any step leaves the later
// steps undone.
void DiaryTab::beforePost(db::Dataset& diary)
{
    const selection::Selection& chosen = m_context.selection;
    const QString selectACrop = QStringLiteral("Please select a crop");
    if (chosen.showsPlaceholder(Level::Crop))
        refuse(selectACrop);
    const std::optional<int> padId = chosen.id(Level::Field);
    const std::optional<int> yearId = chosen.id(Level::Season);
    const std::optional<int> cropId = chosen.id(Level::Crop);
    // A typed text that names no crop chooses none: nothing to file the row under.
    if (!padId || !yearId || !cropId)
        refuse(selectACrop);
    field(QStringLiteral("PaddockId"))->setAsInteger(*padId);
    field(QStringLiteral("YearId"))->setAsInteger(*yearId);
    field(QStringLiteral("CropId"))->setAsInteger(*cropId);
    if (field(QStringLiteral("UnitCost"))->isNull() || field(m_diary.rateField)->isNull() ||
        field(m_diary.areaField)->isNull())
        refuse(m_diary.missingPriceRateArea);
    const db::Field* cost = field(QStringLiteral("Cost"));
    const db::Field* total = field(QStringLiteral("Exp"));
    if (cost->isNull() || total->isNull())
        refuse(QStringLiteral("This entry comes to more than can be stored. Please check its "
                              "unit price, rate and area."));
    field(m_diary.storedCostField)->setValue(cost->value());
    field(m_diary.storedExpenseField)->setValue(total->value());
    checkBesideRow();
    if (m_diary.newEntryAfterNewRow)
        data::MainDataModule->SprayPostWasInsert = diary.state() == db::Dataset::State::Insert;
}

// A null name or date is left at DiaryRow's default rather than read, and every other value is
// read as stored.
data::diaryexpenses::DiaryRow DiaryTab::lineValues() const
{
    data::diaryexpenses::DiaryRow row;
    row.id = field(m_diary.idField)->asInteger();
    if (const db::Field* name = field(m_diary.nameField); !name->isNull())
        row.name = name->asString();
    row.area = field(m_diary.areaField)->asFloat();
    row.rate = field(m_diary.rateField)->asFloat();
    row.unitCost = field(QStringLiteral("UnitCost"))->asMoney();
    row.expense = field(m_diary.storedExpenseField)->asMoney();
    row.costPerHectare = field(m_diary.storedCostField)->asMoney();
    row.paddockId = field(QStringLiteral("PaddockId"))->asInteger();
    const db::Field* date = field(m_diary.dateField);
    if (!date->isNull())
        row.date = date->asDateTime().date();
    row.yearId = field(QStringLiteral("YearId"))->asInteger();
    row.cropId = field(QStringLiteral("CropId"))->asInteger();
    return row;
}

// The expense line is brought in step first, then the diary's own data is stored under the same
// row id.
void DiaryTab::afterPost(db::Dataset&)
{
    const data::diaryexpenses::DiaryRow row = lineValues();
    data::MainDataModule->KeepExpenseLineInStep(m_diary.diary, row);
    storeBesideRow(row.id);
}

void DiaryTab::afterPostCommit(db::Dataset&)
{
    besideRowStored();
    // New Entry follows only for diaries that ask for it and only after an insert, so edits of
    // existing rows never start a new one.
    if (m_diary.newEntryAfterNewRow && data::MainDataModule->SprayPostWasInsert)
        newEntryClick();
}

// The row's values are read while it still exists; its expense line goes first, then the diary's
// own data.
void DiaryTab::beforeDelete(db::Dataset&)
{
    const data::diaryexpenses::DiaryRow row = lineValues();
    data::MainDataModule->RemoveExpenseLine(m_diary.diary, row);
    removeBesideRow(row.id);
}

} // namespace fb::diaries
