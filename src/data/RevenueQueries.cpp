// The data module's operations on the revenue lines of a crop.

#include "data/MainDataModule.h"
#include "platform/db/Field.h"

namespace fb::data {

void TMainDataModule::PopulateRevenue(int yearId, int paddockId, int cropId)
{
    db::Dataset* ds = ADODataSetRev;
    ds->close();
    ds->parameters()[0].value = yearId;
    ds->parameters()[1].value = paddockId;
    ds->parameters()[2].value = cropId;
    ds->open();
}

Money TMainDataModule::GetRevenueTotal(int yearId, int paddockId, int cropId)
{
    db::Dataset* ds = ADODataSetRevSubTotal;
    ds->close();
    ds->parameters()[0].value = yearId;
    ds->parameters()[1].value = paddockId;
    ds->parameters()[2].value = cropId;
    ds->open();
    // The sum of no lines is null.
    return ds->fieldByName(QStringLiteral("RevSubTot"))->asMoney();
}

} // namespace fb::data
