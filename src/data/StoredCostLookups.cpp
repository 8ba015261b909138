// The price list's lookups and statements. The Expenses tab and both diaries take names and
// prices from here; the Stored Costs tab writes through here.

#include "data/MainDataModule.h"
#include "data/StoredCostStatements.h"
#include "platform/db/Field.h"

namespace fb::data {

namespace {

// What GetStoredName returns for a NULL name; a caller cannot tell it from a product named Null,
// which is why GetStoredNames tests for rows instead.
const QString NoName = QStringLiteral("Null");
// The width of agr.StoredCosts.ExpName, which is also that of an expense line's name.
constexpr int StoredNameWidth = 50;

} // namespace

// Opens the dataset only when it is not already active, so on an open one it reads the current row
// without reopening; callers that need the new parameters applied close it first.
QString TMainDataModule::GetStoredName(int CatId, int BusId)
{
    db::Dataset& names = *ADODataSetGetExpName;
    names.setParameter(QStringLiteral("CatId"), CatId);
    names.setParameter(QStringLiteral("BusId"), BusId);
    if (!names.isActive())
        names.open();
    const db::Field* name = names.fieldByName(QStringLiteral("ExpName"));
    return name->isNull() ? NoName : name->asString();
}

QStringList TMainDataModule::GetStoredNames(int CatId, int BusId)
{
    // Opens twice: once to test for rows, then again to walk them from the first, closing after
    // each so the next GetStoredName opens with its own parameters.
    db::Dataset& names = *ADODataSetGetExpName;
    names.close();
    GetStoredName(CatId, BusId);
    // Emptiness by the rows, not by the text: a product may well be called "Null".
    const bool none = names.isEmpty();
    names.close();
    if (none)
        return {};
    GetStoredName(CatId, BusId);
    QStringList out;
    const db::Field* name = names.fieldByName(QStringLiteral("ExpName"));
    for (names.first(); !names.eof(); names.next()) {
        if (!name->isNull())
            out << name->asString();
    }
    names.close();
    return out;
}

// Both no matching row and a NULL price give no cost; when several rows match, only the first is
// read.
std::optional<Money> TMainDataModule::StoredUnitCost(int CatId, const QString& Name, int BusId)
{
    db::Dataset& costs = *ADODataSetGetUnitCost;
    costs.close();
    costs.setParameter(QStringLiteral("CatID"), CatId);
    costs.setParameter(QStringLiteral("SName"), Name);
    costs.setParameter(QStringLiteral("SBusId"), BusId);
    costs.open();
    if (costs.isEmpty())
        return std::nullopt;
    costs.first();
    const db::Field* cost = costs.fieldByName(QStringLiteral("UnitCost"));
    if (cost->isNull())
        return std::nullopt;
    return cost->asMoney();
}

// An empty string stands for no price.
QString TMainDataModule::GetStoredUnitCost(int CatId, const QString& Name, int BusId)
{
    const std::optional<Money> cost = StoredUnitCost(CatId, Name, BusId);
    return cost ? cost->toGeneralString() : QString();
}

// Every non-null price of the matching rows, in the dataset's order and general form; the dataset
// is closed afterwards.
QStringList TMainDataModule::GetStoredUnitCosts(int CatId, const QString& Name, int BusId)
{
    db::Dataset& costs = *ADODataSetGetUnitCost;
    costs.close();
    costs.setParameter(QStringLiteral("CatID"), CatId);
    costs.setParameter(QStringLiteral("SName"), Name);
    costs.setParameter(QStringLiteral("SBusId"), BusId);
    costs.open();
    QStringList out;
    const db::Field* cost = costs.fieldByName(QStringLiteral("UnitCost"));
    for (costs.first(); !costs.eof(); costs.next()) {
        if (!cost->isNull())
            out << cost->asMoney().toGeneralString();
    }
    costs.close();
    return out;
}

void TMainDataModule::InsertStoredCost(const QString& Name, int CatId, int BusId, Money UnitCost,
                                       QDate Date)
{
    Submit(storedcosts::insertText(Name, CatId, BusId, UnitCost, Date));
}

void TMainDataModule::UpdateStoredCost(int StoredCostsId, const QString& Name, Money UnitCost,
                                       QDate Date)
{
    Submit(storedcosts::updateText(StoredCostsId, Name, UnitCost, Date));
}

void TMainDataModule::KeepWholeStoredNames()
{
    // Sets the stored-costs table's ExpName field to StoredNameWidth, the column's width.
    ADOTableStoredCosts->fieldByName(QStringLiteral("ExpName"))->setSize(StoredNameWidth);
}

} // namespace fb::data
