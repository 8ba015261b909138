#pragma once

#include <QString>

namespace fb::bench {

/** The shape of a generated database. */
struct LargeDatabaseShape
{
    int businesses = 20;
    int farmsPerBusiness = 3;
    int fieldsPerFarm = 8;
    int seasons = 10; ///< 2007-08 onwards, one crop per field and season
    long long expenseLines = 1000000;
    int revenueLinesPerCrop = 3;
    int diaryRowsPerCrop = 4; ///< spray and fertiliser each
    int storedCostsPerBusiness = 60;
};

/** Where the expense lines of one crop can be found, for the benchmarks. */
struct SampleCrop
{
    int yearId = 0;
    int paddockId = 0;
    int cropId = 0;
    int categoryId = 3;
};

/**
 * Makes an embedded file of realistic shape (via the schema scripts, then bulk rows) with the
 * login "bench" / "bench" linked to every business. Returns a crop with a typical share of lines.
 */
SampleCrop generateLargeDatabase(const QString& path, const LargeDatabaseShape& shape);

} // namespace fb::bench
