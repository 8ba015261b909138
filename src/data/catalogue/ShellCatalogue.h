#pragma once

namespace fb::db {
class Dataset;
}

namespace fb::data::catalogue {

class CatalogueBuilder;

// Start-up and login.

/** ADODataSetGetUserTypeId: the account of a login (GetUserTypeId, GetUserType). */
db::Dataset* userType(CatalogueBuilder& b);
/** ADODataSetVersion: the version the database announces. */
db::Dataset* version(CatalogueBuilder& b);

} // namespace fb::data::catalogue
