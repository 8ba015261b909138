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
    /** A second crop of the same field and season (0 when the file has none). */
    int secondCropId = 0;
};

/**
 * Makes an embedded file of realistic shape (via the schema scripts, then bulk rows) with the
 * login "bench" / "bench" linked to every business. Returns a crop with a typical share of lines,
 * whose field carries a second crop in the same season.
 */
SampleCrop generateLargeDatabase(const QString& path, const LargeDatabaseShape& shape);
/** The sample of a file made earlier: a field with two crops in one season where there is one. */
SampleCrop findSampleCrop(const QString& path);

/** The file and sample crop this run's benchmarks share; the program's main() sets them. */
struct BenchFile
{
    QString path;
    SampleCrop crop;
};
BenchFile& benchFile();

} // namespace fb::bench
