#pragma once

#include <QString>

/** The command texts of the expense lines of a crop, ids written as plain decimal. */
namespace fb::data::expenses {

/** The lines of one category, by date. */
QString linesOfCategory(int yearId, int paddockId, int catId, int cropId);
/** Every line of the crop, by date. */
QString linesOfCrop(int yearId, int paddockId, int cropId);

} // namespace fb::data::expenses
