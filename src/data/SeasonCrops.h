#pragma once

#include "platform/rtl/Money.h"

#include <QString>

#include <vector>

namespace fb::data {

class TMainDataModule;

/** A crop of a farm in a season with what its lines add up to. */
struct SeasonCrop
{
    int paddockId = 0;
    int cropId = 0;
    QString paddockName;
    QString cropName;
    double cropSize = 0;
    Money revenue;  ///< the sum of its revenue lines, as the Revenue tab totals them
    Money expenses; ///< the sum of its expense lines, as the Expenses tab totals them
};

/**
 * Every crop of the farm in the season, in field-name order as the farm summary lists them,
 * each with its revenue and expense totals read through the tabs' own total queries.
 */
std::vector<SeasonCrop> seasonCrops(TMainDataModule& dm, int yearId, int farmId);

} // namespace fb::data
