/*
 * Builds the two start-up lookups: an account's agr.UserType row by login name, and the database's
 * version number.
 */
#include "data/catalogue/ShellCatalogue.h"

#include "data/catalogue/CatalogueBuilder.h"
#include "data/catalogue/CatalogueFields.h"
#include "platform/db/Dataset.h"

namespace fb::data::catalogue {

using db::Dataset;

Dataset* userType(CatalogueBuilder& b)
{
    // UName untyped: bound as the login name's text.
    return b.dataset(
        QStringLiteral("ADODataSetGetUserTypeId"),
        {QStringLiteral("select * from agr.UserType"), QStringLiteral("where UserName = :UName")});
}

Dataset* version(CatalogueBuilder& b)
{
    Dataset* ds = b.dataset(QStringLiteral("ADODataSetVersion"),
                            {QStringLiteral("Select VersionNo from agr.version")});
    // VersionNo is declared as text 10 wide rather than NameWidth.
    textField(ds, "VersionNo", 10);
    return ds;
}

} // namespace fb::data::catalogue
