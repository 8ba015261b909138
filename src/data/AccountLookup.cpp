/*
 * Runs the user type lookup dataset for one login name and reports whether any row came back.
 */
#include "data/AccountLookup.h"

#include "data/MainDataModule.h"

namespace fb::data {

bool hasAccount(TMainDataModule& dm, const QString& userName)
{
    db::Dataset& lookup = *dm.ADODataSetGetUserTypeId;
    lookup.close();
    lookup.setParameter(QStringLiteral("UName"), userName);
    lookup.open();
    return !lookup.isEmpty();
}

} // namespace fb::data
