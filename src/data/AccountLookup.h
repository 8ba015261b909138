#pragma once

#include <QString>

namespace fb::data {

class TMainDataModule;

/**
 * Whether a login has its row in agr.UserType, through the same lookup as GetUserTypeId (which
 * raises for such a login). The lookup dataset stays open, as after GetUserTypeId.
 */
bool hasAccount(TMainDataModule& dm, const QString& userName);

} // namespace fb::data
