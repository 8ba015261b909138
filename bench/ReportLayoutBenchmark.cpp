// Lays out a 10,000-row report the way the dataset-driven reports are built (page header, title,
// column header, one detail row per dataset row with display patterns, page footer), and writes
// the pages to PDF. Layout includes walking the dataset; the PDF figure is painting and writing
// only, from pages laid out once.
//
//   furrowbook-bench --benchmark_filter=Report

#include "LargeDatabase.h"
#include "data/EmbeddedConnection.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/report/CsvWriter.h"
#include "platform/report/DataField.h"
#include "platform/report/Label.h"
#include "platform/report/PagePainter.h"
#include "platform/report/ReportForm.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Rows sets both the generated file's expense-line count and the select's limit, so the dataset
// holds every generated line, and the rows counter reports this constant rather than the dataset's
// count.
constexpr int Rows = 10000;

using fb::report::BandKind;
using fb::report::ReportFont;

/** The generated file and a dataset of its first 10,000 expense lines, made once. */
struct ReportData
{
    // Generates a file with the default shape except for the expense lines, then opens it with the
    // "bench" login that the generator links to every business.
    ReportData()
    {
        fb::bench::LargeDatabaseShape shape;
        shape.expenseLines = Rows;
        path = dir.filePath(QStringLiteral("report.db"));
        fb::bench::generateLargeDatabase(path, shape);
        fb::data::openEmbedded(connection, path, QStringLiteral("bench"), QStringLiteral("bench"));
        lines = std::make_unique<fb::db::Dataset>(&connection, QStringLiteral("ADOLines"));
        // The %1 becomes 10000, giving "limit 10000"; ordering by ExpenseID keeps the row order
        // the same from run to run, so page counts stay comparable.
        lines->setCommandText(QStringLiteral("select ExpName, ExpDate, ExpQuantity, ExpPadSize, "
                                             "UnitCost, Expenses from agr.Expenses order by "
                                             "ExpenseID limit %1")
                                  .arg(Rows));
        // Fields are declared before open(); the display formats are applied to the detail rows,
        // so the layout figure includes formatting every date and number.
        lines->addField(QStringLiteral("ExpName"), fb::db::FieldType::Text, 50);
        lines->addField(QStringLiteral("ExpDate"), fb::db::FieldType::DateTime)
            ->setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
        lines->addField(QStringLiteral("ExpQuantity"), fb::db::FieldType::Float)
            ->setDisplayFormat(QStringLiteral("0.00"));
        lines->addField(QStringLiteral("ExpPadSize"), fb::db::FieldType::Float)
            ->setDisplayFormat(QStringLiteral("#.0"));
        lines->addField(QStringLiteral("UnitCost"), fb::db::FieldType::Money)
            ->setDisplayFormat(QStringLiteral("$#,###.00"));
        lines->addField(QStringLiteral("Expenses"), fb::db::FieldType::Money)
            ->setDisplayFormat(QStringLiteral("$#,###.00"));
        // The select runs once here; every benchmark in this file reads the same open dataset
        // through data().
        lines->open();
    }

    // Declared first so it is constructed first and destroyed last: the dataset, then the
    // connection, then the path go before the directory and its file are removed.
    QTemporaryDir dir;
    QString path;
    fb::db::Connection connection;
    std::unique_ptr<fb::db::Dataset> lines;
};

// The function-local static generates the file on first call only, which happens only when one of
// this file's benchmarks runs; the later benchmarks reuse it.
ReportData& data()
{
    static ReportData instance;
    return instance;
}

// Builds the bands in order (page header, title, column header, detail, page footer) over the
// shared dataset, so layout() emits one detail row per dataset row.
class LineReport : public fb::report::ReportForm
{
public:
    explicit LineReport(fb::db::Dataset* lines)
        : ReportForm(QStringLiteral("LineReport"))
    {
        setTitle(QStringLiteral("Bench"));
        setDataset(lines);
        auto* header = addBand(BandKind::PageHeader, QStringLiteral("PageHeader"), 47);
        header->addSystemField(QStringLiteral("Title"), fb::report::SystemField::Kind::ReportTitle)
            ->setFont(ReportFont::arial(8));
        auto* title = addBand(BandKind::Title, QStringLiteral("Title"), 107);
        title->setColor(QColor(0, 128, 128));
        auto* caption = title->addLabel(QStringLiteral("TitleLabel"), QStringLiteral("Lines"));
        caption->setFont(ReportFont::arial(22, true));
        // Centres the caption on half the band width, 8 units from the band's top.
        caption->placeCentredAt(bandWidth() / 2, 8);
        addBand(BandKind::ColumnHeader, QStringLiteral("ColumnHeader"), 48)
            ->setColor(QColor(192, 220, 192));
        addBand(BandKind::Detail, QStringLiteral("Detail"), 30);
        // left advances by each width plus a gap of 4: the columns start at 0, 204, 298, 382, 456
        // and 570, and the last one ends at 690.
        double left = 0;
        for (const auto& [field, width, alignment] :
             {std::tuple{"ExpName", 200.0, Qt::AlignLeft},
              std::tuple{"ExpDate", 90.0, Qt::AlignLeft},
              std::tuple{"ExpQuantity", 80.0, Qt::AlignRight},
              std::tuple{"ExpPadSize", 70.0, Qt::AlignRight},
              std::tuple{"UnitCost", 110.0, Qt::AlignRight},
              std::tuple{"Expenses", 120.0, Qt::AlignRight}}) {
            // The field name also serves as the column caption; the returned column's caption
            // label then gets a bold 12-point font.
            DataColumn column = addDataColumn(QString::fromLatin1(field),
                                              QString::fromLatin1(field), left, width, alignment);
            column.caption->setFont(ReportFont::arial(12, true));
            left += width + 4;
        }
        auto* footer = addBand(BandKind::PageFooter, QStringLiteral("PageFooter"), 40);
        footer
            ->addSystemField(QStringLiteral("Printed"),
                             fb::report::SystemField::Kind::PrintDateTime)
            ->setFont(ReportFont::arial(8));
        auto* page = footer->addSystemField(QStringLiteral("PageNo"),
                                            fb::report::SystemField::Kind::PageNumber);
        page->setPrefix(QStringLiteral("Page No. "));
        // Anchors the page number's right edge to the band's right edge, 12 units down, so a
        // longer number grows to the left.
        page->placeRightAt(bandWidth(), 12);
    }
};

void BM_ReportLayout10000Rows(benchmark::State& state)
{
    // The report is built outside the timed loop; each iteration lays out the whole dataset again.
    LineReport report(data().lines.get());
    int pages = 0;
    for (auto _ : state) {
        const fb::report::PageModel model = report.layout();
        pages = model.pageCount();
        // Passing the page data to DoNotOptimize keeps each iteration's model from being optimised
        // away.
        benchmark::DoNotOptimize(model.pages.data());
    }
    // Every iteration lays out the same rows, so the last iteration's page count stands for all of
    // them.
    state.counters["pages"] = pages;
    state.counters["rows"] = Rows;
}

void BM_ReportPdf10000Rows(benchmark::State& state)
{
    LineReport report(data().lines.get());
    // Laid out once, outside the loop, so the timed part is painting and writing only; each
    // iteration overwrites the same file.
    const fb::report::PageModel model = report.layout();
    const QString path = data().dir.filePath(QStringLiteral("lines.pdf"));
    for (auto _ : state)
        fb::report::writePdf(model, path);
    state.counters["pages"] = model.pageCount();
    // Read after the loop, so this is the size of the last write.
    state.counters["pdf_kb"] = double(QFileInfo(path).size()) / 1024.0;
}

void BM_ReportCsv10000Rows(benchmark::State& state)
{
    LineReport report(data().lines.get());
    // The CSV text is built from the rows the layout collected; only its size goes to
    // DoNotOptimize.
    const fb::report::PageModel model = report.layout();
    for (auto _ : state)
        benchmark::DoNotOptimize(fb::report::csvText(model.rows).size());
}

// Each of the three benchmarks reports its time in milliseconds.
BENCHMARK(BM_ReportLayout10000Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportPdf10000Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportCsv10000Rows)->Unit(benchmark::kMillisecond);

} // namespace
