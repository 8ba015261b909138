// Opens one crop's expense lines the way the Expenses tab does (one category, then all
// categories, then the two totals), through the data module and through raw SQLite, on a large
// generated file. Compare the two: the ratio is the cost of our data-access layer.

#include "LargeDatabase.h"
#include "data/EmbeddedConnection.h"
#include "data/MainDataModule.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

namespace {

// The sample crop that BenchMain stored in benchFile before the benchmarks run.
const fb::bench::SampleCrop& crop()
{
    return fb::bench::benchFile().crop;
}

const QString& path()
{
    return fb::bench::benchFile().path;
}

// One category's lines, with the ids written into the text rather than bound, as the tab's first
// open does.
QString modeZeroText()
{
    return QStringLiteral("select * from agr.Expenses where PaddockID = %1 and ExpCatID = %2 and "
                          "YearID = %3 and CropID = %4 order by ExpDate")
        .arg(crop().paddockId)
        .arg(crop().categoryId)
        .arg(crop().yearId)
        .arg(crop().cropId);
}

// The same lines for all categories: the filter without ExpCatID.
QString modeOneText()
{
    return QStringLiteral("select * from agr.Expenses where PaddockID = %1 and YearID = %2 and "
                          "CropID = %3 order by ExpDate")
        .arg(crop().paddockId)
        .arg(crop().yearId)
        .arg(crop().cropId);
}

void BM_ExpensesThroughDataModule(benchmark::State& state)
{
    fb::data::TMainDataModule module;
    // The file's bench login, made by the generator, is what this opens with.
    fb::data::openEmbedded(*module.FurrowbookConnection, path(), QStringLiteral("bench"),
                           QStringLiteral("bench"));
    long rows = 0;
    for (auto _ : state) {
        fb::db::Dataset* ds = module.ADODataSetCDExp;
        // Both opens run on the same dataset, closed first so the new command text takes effect.
        for (const QString& text : {modeZeroText(), modeOneText()}) {
            ds->close();
            ds->setCommandText(text);
            ds->open();
            // rows sums both opens' record counts, so the counter divides that two-open sum by the
            // iterations.
            rows += ds->recordCount();
        }
        fb::db::Dataset* sub = module.ADODataSetExpSubTotal;
        sub->close();
        // The subtotal is bound to the category as well; the total on the next dataset is not.
        sub->setParameter(QStringLiteral("YearId"), crop().yearId);
        sub->setParameter(QStringLiteral("PadId"), crop().paddockId);
        sub->setParameter(QStringLiteral("CropId"), crop().cropId);
        sub->setParameter(QStringLiteral("CatId"), crop().categoryId);
        sub->open();
        fb::db::Dataset* total = module.ADODataSetExpTotal;
        total->close();
        total->setParameter(QStringLiteral("YearId"), crop().yearId);
        total->setParameter(QStringLiteral("PadId"), crop().paddockId);
        total->setParameter(QStringLiteral("CropId"), crop().cropId);
        total->open();
        // Reading the total's value makes its result count in the timing.
        benchmark::DoNotOptimize(total->fieldByName(QStringLiteral("ExpSubTot"))->asMoney());
        // Emptied each pass, the statement log holds at most one iteration's statements.
        module.FurrowbookConnection->clearStatementLog();
    }
    state.counters["rows_per_open"] = double(rows) / double(state.iterations());
}

void BM_ExpensesRawSqlite(benchmark::State& state)
{
    const QString name = QStringLiteral("bench-raw");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QStringLiteral(":memory:"));
        db.open();
        QSqlQuery attach(db);
        // Attached as agr, the file answers the same agr.Expenses texts the data module runs.
        attach.exec(QStringLiteral("ATTACH DATABASE '%1' AS agr").arg(path()));
        for (auto _ : state) {
            for (const QString& text : {modeZeroText(), modeOneText()}) {
                QSqlQuery q(db);
                // Forward-only, so rows are not cached while read.
                q.setForwardOnly(true);
                q.exec(text);
                while (q.next()) {
                    for (int i = 0; i < 14; ++i)
                        benchmark::DoNotOptimize(q.value(i));
                }
            }
            // The same two sums the datasets run, with positional placeholders.
            for (const QString& text :
                 {QStringLiteral("select sum(Expenses) as ExpSubTot from agr.Expenses where YearId "
                                 "= ? AND PaddockId = ? AND CropId = ? AND ExpCatID = ?"),
                  QStringLiteral("select sum(Expenses) as ExpSubTot from agr.Expenses where YearId "
                                 "= ? and PaddockId = ? and CropId = ?")}) {
                QSqlQuery q(db);
                q.prepare(text);
                q.addBindValue(crop().yearId);
                q.addBindValue(crop().paddockId);
                q.addBindValue(crop().cropId);
                // Only the text that filters on ExpCatID gets the fourth value: four binds for the
                // subtotal, three for the total.
                if (text.contains(QLatin1String("ExpCatID")))
                    q.addBindValue(crop().categoryId);
                q.exec();
                q.next();
                benchmark::DoNotOptimize(q.value(0));
            }
        }
        // The block ends before removeDatabase so no handle still uses the connection.
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

BENCHMARK(BM_ExpensesThroughDataModule)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpensesRawSqlite)->Unit(benchmark::kMillisecond);

} // namespace
