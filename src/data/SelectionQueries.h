#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace fb::data {

class TMainDataModule;

// The hierarchy's datasets opened afresh for a choice of the selection bar. The bar's lists and
// the setup pages' grids read the same datasets, so both open them here.

void openSeasons(TMainDataModule& dm);
/** The businesses linked to an account. */
void openBusinesses(TMainDataModule& dm, int userTypeId);
void openFarms(TMainDataModule& dm, int busId);
void openFields(TMainDataModule& dm, int busId, int farmId);
void openCrops(TMainDataModule& dm, int yearId, int busId, int farmId, int padId);
/** Every business of the database (name, id), which no login narrows: for the admin tool. */
std::vector<std::pair<QString, int>> allBusinesses(TMainDataModule& dm);

} // namespace fb::data
