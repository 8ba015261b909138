// The benchmark program: makes (or reuses) the large file the benchmarks share, then runs them.
//
//   FURROWBOOK_BENCH_EXPENSES=1000000 furrowbook-bench      (default 200000 lines)
//   FURROWBOOK_BENCH_DB=/path/file.db reuses a generated file (made with the same variable).

#include "LargeDatabase.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <iostream>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir dir;
    fb::bench::BenchFile& file = fb::bench::benchFile();
    file.path = qEnvironmentVariable("FURROWBOOK_BENCH_DB");
    fb::bench::LargeDatabaseShape shape;
    shape.expenseLines = qEnvironmentVariableIntValue("FURROWBOOK_BENCH_EXPENSES");
    if (shape.expenseLines <= 0)
        shape.expenseLines = 200000;
    if (file.path.isEmpty() || !QFileInfo::exists(file.path)) {
        if (file.path.isEmpty())
            file.path = dir.filePath(QStringLiteral("large.db"));
        std::cerr << "Generating " << shape.expenseLines << " expense lines in "
                  << file.path.toStdString() << "...\n";
        file.crop = fb::bench::generateLargeDatabase(file.path, shape);
    } else {
        file.crop = fb::bench::findSampleCrop(file.path);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
