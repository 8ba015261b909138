// Opens one crop's expense lines the way the Expenses tab does (one category, then all
// categories, then the two totals), through the data module and through raw SQLite, on a large
// generated file. Compare the two: the ratio is the cost of our data-access layer.
//
//   FURROWBOOK_BENCH_EXPENSES=1000000 furrowbook-bench      (default 200000 lines)
//   FURROWBOOK_BENCH_DB=/path/file.db reuses a generated file.

#include "LargeDatabase.h"
#include "data/EmbeddedConnection.h"
#include "data/MainDataModule.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QApplication>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <iostream>
#include <memory>

namespace {

QString g_path;
fb::bench::SampleCrop g_crop;

QString modeZeroText()
{
    return QStringLiteral("select * from agr.Expenses where PaddockID = %1 and ExpCatID = %2 and "
                          "YearID = %3 and CropID = %4 order by ExpDate")
        .arg(g_crop.paddockId)
        .arg(g_crop.categoryId)
        .arg(g_crop.yearId)
        .arg(g_crop.cropId);
}

QString modeOneText()
{
    return QStringLiteral("select * from agr.Expenses where PaddockID = %1 and YearID = %2 and "
                          "CropID = %3 order by ExpDate")
        .arg(g_crop.paddockId)
        .arg(g_crop.yearId)
        .arg(g_crop.cropId);
}

void BM_ExpensesThroughDataModule(benchmark::State& state)
{
    fb::data::TMainDataModule module;
    fb::data::openEmbedded(*module.FurrowbookConnection, g_path, QStringLiteral("bench"),
                           QStringLiteral("bench"));
    long rows = 0;
    for (auto _ : state) {
        fb::db::Dataset* ds = module.ADODataSetCDExp;
        for (const QString& text : {modeZeroText(), modeOneText()}) {
            ds->close();
            ds->setCommandText(text);
            ds->open();
            rows += ds->recordCount();
        }
        fb::db::Dataset* sub = module.ADODataSetExpSubTotal;
        sub->close();
        sub->setParameter(QStringLiteral("YearId"), g_crop.yearId);
        sub->setParameter(QStringLiteral("PadId"), g_crop.paddockId);
        sub->setParameter(QStringLiteral("CropId"), g_crop.cropId);
        sub->setParameter(QStringLiteral("CatId"), g_crop.categoryId);
        sub->open();
        fb::db::Dataset* total = module.ADODataSetExpTotal;
        total->close();
        total->setParameter(QStringLiteral("YearId"), g_crop.yearId);
        total->setParameter(QStringLiteral("PadId"), g_crop.paddockId);
        total->setParameter(QStringLiteral("CropId"), g_crop.cropId);
        total->open();
        benchmark::DoNotOptimize(total->fieldByName(QStringLiteral("ExpSubTot"))->asMoney());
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
        attach.exec(QStringLiteral("ATTACH DATABASE '%1' AS agr").arg(g_path));
        for (auto _ : state) {
            for (const QString& text : {modeZeroText(), modeOneText()}) {
                QSqlQuery q(db);
                q.setForwardOnly(true);
                q.exec(text);
                while (q.next()) {
                    for (int i = 0; i < 14; ++i)
                        benchmark::DoNotOptimize(q.value(i));
                }
            }
            for (const QString& text :
                 {QStringLiteral("select sum(Expenses) as ExpSubTot from agr.Expenses where YearId "
                                 "= ? AND PaddockId = ? AND CropId = ? AND ExpCatID = ?"),
                  QStringLiteral("select sum(Expenses) as ExpSubTot from agr.Expenses where YearId "
                                 "= ? and PaddockId = ? and CropId = ?")}) {
                QSqlQuery q(db);
                q.prepare(text);
                q.addBindValue(g_crop.yearId);
                q.addBindValue(g_crop.paddockId);
                q.addBindValue(g_crop.cropId);
                if (text.contains(QLatin1String("ExpCatID")))
                    q.addBindValue(g_crop.categoryId);
                q.exec();
                q.next();
                benchmark::DoNotOptimize(q.value(0));
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

BENCHMARK(BM_ExpensesThroughDataModule)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpensesRawSqlite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir dir;
    g_path = qEnvironmentVariable("FURROWBOOK_BENCH_DB");
    fb::bench::LargeDatabaseShape shape;
    shape.expenseLines = qEnvironmentVariableIntValue("FURROWBOOK_BENCH_EXPENSES");
    if (shape.expenseLines <= 0)
        shape.expenseLines = 200000;
    if (g_path.isEmpty() || !QFileInfo::exists(g_path)) {
        if (g_path.isEmpty())
            g_path = dir.filePath(QStringLiteral("large.db"));
        std::cerr << "Generating " << shape.expenseLines << " expense lines in "
                  << g_path.toStdString() << "...\n";
        g_crop = fb::bench::generateLargeDatabase(g_path, shape);
    } else {
        g_crop = {17, 1, 0, 3};
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
        db.setDatabaseName(g_path);
        db.open();
        QSqlQuery q(QStringLiteral("SELECT YearId, PaddockId, CropId FROM Crop ORDER BY CropId "
                                   "LIMIT 1 OFFSET (SELECT count(*) / 2 FROM Crop)"),
                    db);
        if (q.next())
            g_crop = {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), 3};
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
