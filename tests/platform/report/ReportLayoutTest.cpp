/*
 * Tests ReportForm::layout(), which turns the report's bands, dataset rows and data-request
 * callbacks into a PageModel. The PageModel holds pages of placed bands, texts, fills and lines in
 * millimetres, plus a plain row export. CropListReport checks paging, margins, formatting and
 * positions over the fixture's Crops table. LedgerReport is driven only by needData and
 * beforePrint callbacks and logs each call, which pins down the order of data requests across
 * detail, sub-detail and group-footer bands. Other tests cover beforePrint suppression, a fresh
 * state on every pass, per-record sub-detail datasets, errors when bands are added wrongly, text
 * overflow, and unknown fields.
 */
#include "ReportFixture.h"
#include "platform/report/TextMeasure.h"

#include <cmath>
#include <stdexcept>

namespace {

using fb::report::Band;
using fb::report::BandKind;
using fb::report::PageModel;
using fb::report::ReportForm;
using fb::test::bandsOf;
using fb::test::CropListReport;
using fb::test::textOf;

using ReportLayoutTest = fb::test::ReportFixture;

// Positions are compared in millimetres after conversion from pixels, so the tests allow a tiny
// rounding error.
constexpr double Tolerance = 1e-6;

// Converts band and element sizes, given in pixels, to the millimetres used in the PageModel.
double mm(double pixels)
{
    return fb::report::pixelsToMillimetres(pixels);
}

TEST_F(ReportLayoutTest, DatasetRowsRunOverPagesInsideTheFrame)
{
    addCrops(60);
    crops.open();
    CropListReport report(&crops);
    report.QRDatabase->setText(QStringLiteral("North 2007-08"));

    const PageModel model = report.layout();

    EXPECT_EQ(model.title, QStringLiteral("Furrowbook"));
    EXPECT_EQ(model.paperSize, QSizeF(210, 297));
    // Page 1 has room for 26 rows of 30 px under the title, later pages for 29.
    ASSERT_EQ(model.pageCount(), 3);
    // 26 + 29 + 5 = 60. The first page loses room to the 107-pixel title band, which prints only
    // there.
    const int rowsPerPage[] = {26, 29, 5};
    QStringList names;
    for (int i = 0; i < 3; ++i) {
        const fb::report::Page& page = model.pages[std::size_t(i)];
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(page.number, i + 1);
        EXPECT_EQ(page.bands.front().name, QStringLiteral("PageHeader"));
        // 12.7 mm is the page margin on each side: the header starts 12.7 mm from the top and the
        // footer ends 12.7 mm above the bottom of the 297 mm sheet.
        EXPECT_NEAR(page.bands.front().rect.top(), 12.7, Tolerance);
        EXPECT_EQ(bandsOf(page, BandKind::PageHeader).size(), 1);
        EXPECT_EQ(bandsOf(page, BandKind::Title).size(), i == 0 ? 1 : 0);
        EXPECT_EQ(bandsOf(page, BandKind::ColumnHeader).size(), 1);
        EXPECT_EQ(bandsOf(page, BandKind::Detail).size(), rowsPerPage[i]);
        EXPECT_EQ(bandsOf(page, BandKind::Summary).size(), i == 2 ? 1 : 0);

        const fb::report::PlacedBand& footer = page.bands.back();
        EXPECT_EQ(footer.name, QStringLiteral("PageFooter"));
        EXPECT_NEAR(footer.rect.bottom(), 297 - 12.7, Tolerance);
        for (const fb::report::PlacedBand& b : page.bands) {
            if (b.kind != BandKind::PageFooter) {
                // The footer is placed at the bottom of the page, so every other band must end at
                // or above its top.
                EXPECT_LE(b.rect.bottom(), footer.rect.top() + Tolerance) << b.name.toStdString();
            }
        }
        // The same fixed clock text and each page's own number appear in every footer.
        EXPECT_EQ(page.textsOfBand(QStringLiteral("PageFooter")),
                  QStringList({QStringLiteral("25/03/2008 14:05:09"),
                               QStringLiteral("Page No. %1").arg(i + 1)}));
        for (const fb::report::TextItem& t : page.texts) {
            if (t.element == QStringLiteral("CropName"))
                names << t.text;
        }
    }
    QStringList expected;
    for (int i = 1; i <= 60; ++i)
        expected << QStringLiteral("Crop %1").arg(i);
    EXPECT_EQ(names, expected);
    // On the last page the summary comes just before the footer.
    EXPECT_EQ(model.pages[2].bands[model.pages[2].bands.size() - 2].name,
              QStringLiteral("Summary"));

    // Each value with its field's pattern, in its column, under the captions.
    const fb::report::Page& first = model.pages[0];
    EXPECT_EQ(first.textsOfBand(QStringLiteral("ColumnHeader")),
              QStringList({"Crop", "Crop Area", "Revenue/Ha", "Sown"}));
    EXPECT_EQ(first.textsOfBand(QStringLiteral("Title")),
              QStringList({"Crop List", "North 2007-08"}));
    // The item after "Crop 1" is its size: 1 / 2 = 0.5, and the "#.0" pattern prints it as ".5".
    EXPECT_EQ(first.texts[std::size_t(first.textStrings().indexOf("Crop 1")) + 1].text,
              QStringLiteral(".5"));
    QStringList secondRow;
    for (const fb::report::TextItem& t : first.texts) {
        // A second-row text starts below the header, title, column header and first detail row (47
        // + 107 + 48 + 30 pixels), plus the field's own 6-pixel offset within its band.
        if (t.band == QStringLiteral("Detail") &&
            std::abs(t.rect.top() - (12.7 + mm(47 + 107 + 48 + 30 + 6))) < Tolerance)
            secondRow << t.text;
    }
    // Row 2 gives size 1.0, revenue 2 × 1000.25 printed as "$2,000.50", and sown 1 March + 1 day
    // printed as 02/03/2008.
    EXPECT_EQ(secondRow, QStringList({"Crop 2", "1.0", "$2,000.50", "02/03/2008"}));

    // Positions: boxes from the band's corner, right-aligned texts ending at their edge.
    const fb::report::TextItem* area = textOf(first, QStringLiteral("CropSize"));
    ASSERT_NE(area, nullptr);
    // The box keeps its left edge and width even for right-aligned text, and the alignment is
    // stored with the item.
    EXPECT_NEAR(area->rect.left(), 12.7 + mm(230), Tolerance);
    EXPECT_NEAR(area->rect.width(), mm(100), Tolerance);
    EXPECT_EQ(area->alignment, Qt::AlignRight);
    const fb::report::TextItem* pageNo = textOf(first, QStringLiteral("PageNo"));
    ASSERT_NE(pageNo, nullptr);
    // A right-placed text ends at the right margin, 210 − 12.7 mm, and gets its measured width.
    EXPECT_NEAR(pageNo->rect.right(), 210 - 12.7, Tolerance);
    EXPECT_GT(pageNo->rect.width(), 5.0);
    const fb::report::TextItem* subtitle = textOf(first, QStringLiteral("QRDatabase"));
    ASSERT_NE(subtitle, nullptr);
    // A centred subtitle has its centre at 105 mm, half of the 210 mm sheet.
    EXPECT_NEAR(subtitle->rect.center().x(), 105, Tolerance);
    EXPECT_EQ(subtitle->font, fb::report::ReportFont::arial(12, true));

    // Fills and lines.
    ASSERT_EQ(first.fills.size(), 2u);
    EXPECT_EQ(first.fills[1].color, QColor(192, 220, 192));
    EXPECT_NEAR(first.fills[1].rect.left(), 12.7, Tolerance);
    EXPECT_NEAR(first.fills[1].rect.width(), 210 - 2 * 12.7, Tolerance);
    EXPECT_NEAR(first.fills[1].rect.height(), mm(48), Tolerance);
    // The summary's horizontal line spans the band, and its pen width converts from 2 pixels.
    ASSERT_EQ(model.pages[2].lines.size(), 1u);
    const fb::report::LineItem& line = model.pages[2].lines[0];
    EXPECT_NEAR(line.from.x(), 12.7, Tolerance);
    EXPECT_NEAR(line.to.x(), 210 - 12.7, Tolerance);
    EXPECT_NEAR(line.width, mm(2), Tolerance);

    // The rows of the export, in plain form.
    EXPECT_EQ(model.rows.captions, QStringList({"Crop", "Crop Area", "Revenue/Ha", "Sown"}));
    ASSERT_EQ(model.rows.rows.size(), 60);
    EXPECT_EQ(model.rows.rows[0], QStringList({"Crop 1", "0.5", "1000.25", "2008-03-01"}));
}

// With no rows, the page still has header, title, column header, summary and footer, and the
// export has captions but no rows.
TEST_F(ReportLayoutTest, EmptyDatasetStillGivesOnePageWithTheFrame)
{
    crops.open();
    CropListReport report(&crops);

    const PageModel model = report.layout();

    ASSERT_EQ(model.pageCount(), 1);
    EXPECT_EQ(model.pages[0].bandNames(),
              QStringList({"PageHeader", "Title", "ColumnHeader", "Summary", "PageFooter"}));
    EXPECT_EQ(model.pages[0].textsOfBand(QStringLiteral("ColumnHeader")),
              QStringList({"Crop", "Crop Area", "Revenue/Ha", "Sown"}));
    EXPECT_EQ(model.rows.captions.size(), 4);
    EXPECT_TRUE(model.rows.rows.isEmpty());
}

TEST_F(ReportLayoutTest, BeforePrintMaySuppressABandForOneRecord)
{
    addCrops(4);
    crops.open();
    CropListReport report(&crops);
    QList<bool> flags;
    // Each call gets print set to true. Setting it false for "Crop 3" drops that band from both
    // the page and the export.
    report.Detail->beforePrint = [&](Band& band, bool& print) {
        EXPECT_EQ(&band, report.Detail);
        flags << print;
        print = crops.fieldByName(QStringLiteral("CropName"))->asString() != "Crop 3";
    };
    int footers = 0;
    // Suppressing the page footer still calls its callback once per page, here once.
    report.PageFooter->beforePrint = [&](Band&, bool& print) {
        ++footers;
        print = false;
    };

    const PageModel model = report.layout();

    EXPECT_EQ(flags, QList<bool>({true, true, true, true}));
    ASSERT_EQ(model.pageCount(), 1);
    EXPECT_EQ(bandsOf(model.pages[0], BandKind::Detail).size(), 3);
    EXPECT_FALSE(model.pages[0].textStrings().contains(QStringLiteral("Crop 3")));
    EXPECT_EQ(model.rows.rows.size(), 3);
    EXPECT_EQ(footers, 1);
    EXPECT_TRUE(bandsOf(model.pages[0], BandKind::PageFooter).isEmpty());
    // A suppressed band takes no room: the fourth row sits right under the second.
    const auto& bands = model.pages[0].bands;
    // The page bands are header, title, column header, then crops 1, 2 and 4 at indexes 3 to 5,
    // and the summary. Crop 4 starts where crop 2 ends.
    EXPECT_NEAR(bands[5].rect.top(), bands[4].rect.bottom(), Tolerance);
}

/**
 * A report walked by data requests only: major sections, each with one heading whose data
 * request leaves the flag alone (so it runs exactly once), and lines under the heading.
 * Every call is logged with the more-data flag as the callback received it and left it.
 */
class LedgerReport : public ReportForm
{
public:
    // major counts the sections begun. Major's beforePrint advances it, so the sub-detail
    // callbacks read the current section as major − 1.
    LedgerReport()
        : ReportForm(QStringLiteral("Ledger"))
    {
        // Runs at the start of each layout pass, so repeated layouts start from the same counters
        // and an empty log.
        beforeLayout = [this] {
            ++passes;
            major = 0;
            line = -1;
            log.clear();
        };
        // The report's data request offers another Major record while any section is left to
        // print.
        needData = [this](bool& more) {
            const bool in = more;
            more = major < int(sections.size());
            note(QStringLiteral("report"), in, more);
        };
        Major = addBand(BandKind::Detail, QStringLiteral("Major"), 48);
        auto* majorName = Major->addLabel(QStringLiteral("MajorName"));
        // Sets the section name and resets line, so the next Line request starts at index 0.
        Major->beforePrint = [this, majorName](Band&, bool& print) {
            note(QStringLiteral("major print"), print, print);
            majorName->setText(sections[std::size_t(major)].first);
            line = -1;
            ++major;
        };
        Heading = addSubDetail(Major, QStringLiteral("Heading"), 24);
        Heading->addLabel(QStringLiteral("HeadingText"), QStringLiteral("Lines"));
        // Leaves the flag as received. As the log shows, only the first request of a run gets
        // true, so the heading prints once per section.
        Heading->needData = [this](bool& more) { note(QStringLiteral("heading"), more, more); };
        Line = addSubDetail(Heading, QStringLiteral("Line"), 24);
        auto* lineName = Line->addLabel(QStringLiteral("LineName"));
        // Increments first, so line ends equal to the section's number of lines once the request
        // says no more.
        Line->needData = [this](bool& more) {
            const bool in = more;
            ++line;
            more = line < int(sections[std::size_t(major - 1)].second.size());
            note(QStringLiteral("line"), in, more);
        };
        Line->beforePrint = [this, lineName](Band&, bool&) {
            lineName->setText(sections[std::size_t(major - 1)].second[line]);
        };
        auto* lineEnd = addGroupFooter(Line, QStringLiteral("LineEnd"), 20)
                            ->addLabel(QStringLiteral("LineEndText"));
        Line->footer()->beforePrint = [this, lineEnd](Band&, bool&) {
            // By the time the group footer prints, line equals the count. Two lines print as "2
            // lines".
            lineEnd->setText(QStringLiteral("%1 lines").arg(line));
        };
        auto* subtotal = addGroupFooter(Heading, QStringLiteral("Subtotal"), 40)
                             ->addLabel(QStringLiteral("SubtotalText"));
        Heading->footer()->beforePrint = [this, subtotal](Band&, bool&) {
            subtotal->setText(QStringLiteral("Total ") + sections[std::size_t(major - 1)].first);
        };
        addBand(BandKind::Summary, QStringLiteral("Summary"), 44)
            ->addLabel(QStringLiteral("SummaryText"), QStringLiteral("Gross Margin"));
    }

    void note(const QString& what, bool in, bool out)
    {
        log << QStringLiteral("%1 %2>%3").arg(what).arg(int(in)).arg(int(out));
    }

    // Each section is a name and the names of its lines. An empty list gives a section with a
    // heading but no Line records.
    std::vector<std::pair<QString, QStringList>> sections;
    int passes = 0;
    int major = 0;
    int line = -1;
    QStringList log;
    Band* Major;
    Band* Heading;
    Band* Line;
};

// All texts of all pages in page order, so the test can compare the whole printed output.
QStringList bodyTexts(const PageModel& model)
{
    QStringList out;
    for (const fb::report::Page& page : model.pages)
        out << page.textStrings();
    return out;
}

TEST_F(ReportLayoutTest, DataRequestsDriveDetailAndSubDetailsAsTheProtocolSays)
{
    LedgerReport report;
    report.sections = {
        {QStringLiteral("Revenue"), {QStringLiteral("Wheat"), QStringLiteral("Oats")}},
        {QStringLiteral("Expenses"), {}},
        {QStringLiteral("Other"), {QStringLiteral("Hay")}}};

    const PageModel model = report.layout();

    // "Expenses" has no lines, so no "0 lines" footer prints, yet its heading's subtotal does.
    EXPECT_EQ(bodyTexts(model),
              QStringList({"Revenue", "Lines", "Wheat", "Oats", "2 lines", "Total Revenue",
                           "Expenses", "Lines", "Total Expenses", "Other", "Lines", "Hay",
                           "1 lines", "Total Other", "Gross Margin"}));
    // For Revenue: the report says more, the section prints, the heading runs once, the lines give
    // Wheat and Oats and then stop, the heading declines, and the report is asked again. The final
    // "report 0>0" ends the detail, and the summary follows.
    EXPECT_EQ(report.log,
              QStringList({
                  "report 1>1", "major print 1>1", "heading 1>1", "line 1>1",        "line 0>1",
                  "line 0>0",   "heading 0>0",     "report 0>1",  "major print 1>1", "heading 1>1",
                  "line 1>0",   "heading 0>0",     "report 0>1",  "major print 1>1", "heading 1>1",
                  "line 1>1",   "line 0>0",        "heading 0>0", "report 0>0",
              }));

    // When the report's first request says no more, nothing of the detail prints at all.
    report.sections.clear();
    // If the first report request returns false, no detail band or sub-detail is asked or printed.
    // The only band left is the summary.
    const PageModel empty = report.layout();
    EXPECT_EQ(report.log, QStringList({"report 1>0"}));
    ASSERT_EQ(empty.pageCount(), 1);
    EXPECT_EQ(empty.pages[0].bandNames(), QStringList({"Summary"}));
}

TEST_F(ReportLayoutTest, EveryLayoutPassStartsFromTheInitialState)
{
    LedgerReport ledger;
    ledger.sections = {{QStringLiteral("Revenue"), {QStringLiteral("Wheat")}},
                       {QStringLiteral("Expenses"), {QStringLiteral("Urea")}}};
    const PageModel first = ledger.layout();
    const PageModel second = ledger.layout();
    EXPECT_EQ(ledger.passes, 2);
    EXPECT_EQ(first, second);
    EXPECT_EQ(bodyTexts(second).count(QStringLiteral("Lines")), 2);

    addCrops(40);
    crops.open();
    // The dataset's cursor is left at the end, yet the layout still starts at the first row and
    // gives 40 rows on 2 pages (26 + 14).
    crops.last();
    CropListReport report(&crops);
    const PageModel one = report.layout();
    const PageModel two = report.layout();
    EXPECT_EQ(one.pageCount(), 2);
    EXPECT_EQ(one, two);

    // The date and time of printing are those of each pass.
    fb::Clock::setNow([] { return QDateTime(QDate(2008, 3, 26), QTime(9, 0, 0)); });
    EXPECT_EQ(report.layout().pages[1].textsOfBand(QStringLiteral("PageFooter")).first(),
              QStringLiteral("26/03/2008 09:00:00"));
}

TEST_F(ReportLayoutTest, SubDetailsRunADatasetPerMasterRecord)
{
    addCrops(2);
    crops.open();
    ReportForm report(QStringLiteral("Farms"));
    report.setTitle(QStringLiteral("Farm Summary"));
    report.setLandscape(true);
    int farm = 0;
    // Two farm records, counted by the master's beforePrint.
    report.needData = [&](bool& more) { more = farm < 2; };
    Band* master = report.addBand(BandKind::Detail, QStringLiteral("Farm"), 30);
    auto* farmName = master->addLabel(QStringLiteral("FarmName"));
    master->beforePrint = [&](Band&, bool&) {
        farmName->setText(farm == 0 ? QStringLiteral("North") : QStringLiteral("South"));
        ++farm;
    };
    // A sub-detail with its own dataset runs through all of that dataset's rows once per master
    // record.
    Band* crop = report.addSubDetail(master, QStringLiteral("Crop"), 20);
    crop->setDataset(&crops);
    crop->addDataField(QStringLiteral("CropName"), QStringLiteral("CropName"));
    // A hidden field takes part in the layout but adds no text.
    crop->addDataField(QStringLiteral("CropSize"), QStringLiteral("CropSize"))->setVisible(false);
    // The group footer prints after each master's crops and shows the report title after the
    // prefix.
    report.addGroupFooter(crop, QStringLiteral("CropEnd"), 10)
        ->addSystemField(QStringLiteral("Title"), fb::report::SystemField::Kind::ReportTitle)
        ->setPrefix(QStringLiteral("End of "));
    Band* summary = report.addBand(BandKind::Summary, QStringLiteral("Summary"), 40);
    // The rectangle is given in pixels relative to the summary band. Its fill lands at the left
    // margin + mm(10) and the band top + mm(5).
    auto* box = summary->addShape(QStringLiteral("Box"), fb::report::Shape::Kind::Rectangle,
                                  QRectF(10, 5, 100, 20), 1);
    box->setBrush(QColor(255, 0, 0));
    summary->addSystemField(QStringLiteral("Printed"), fb::report::SystemField::Kind::PrintDate);

    const PageModel model = report.layout();
    EXPECT_EQ(model.paperSize, QSizeF(297, 210));
    ASSERT_EQ(model.pageCount(), 1);
    const fb::report::Page& page = model.pages[0];
    EXPECT_EQ(page.textStrings(),
              QStringList({"North", "Crop 1", "Crop 2", "End of Farm Summary", "South", "Crop 1",
                           "Crop 2", "End of Farm Summary", "25/03/2008"}));
    ASSERT_EQ(page.fills.size(), 1u);
    EXPECT_EQ(page.fills[0].rect.topLeft(),
              QPointF(12.7 + mm(10), page.bands.back().rect.top() + mm(5)));
    EXPECT_EQ(page.lines.size(), 4u);
    // Landscape swaps the paper to 297 × 210, so bands widen to 297 − 2 × 12.7 mm.
    EXPECT_NEAR(page.bands.front().rect.width(), 297 - 2 * 12.7, Tolerance);

    // An empty dataset gives its sub-detail no records and no footer.
    crops.close();
    scratch.rawExec(QStringLiteral("DELETE FROM Crops"));
    crops.open();
    farm = 0;
    // With no crop rows, neither the Crop records nor their footer print, so each farm shows only
    // its own band.
    EXPECT_EQ(report.layout().pages[0].bandNames(), QStringList({"Farm", "Farm", "Summary"}));
}

TEST_F(ReportLayoutTest, BandsAndColumnsBelongToTheirReport)
{
    ReportForm report(QStringLiteral("Shape"));
    Band* detail = report.addBand(BandKind::Detail, QStringLiteral("Detail"), 30);
    Band* header = report.addBand(BandKind::PageHeader, QStringLiteral("Header"), 30);
    // A report takes one Detail band. A sub-detail must come from addSubDetail under a detail band
    // of the same report. Each of these misuses throws logic_error.
    EXPECT_THROW(report.addBand(BandKind::Detail, QStringLiteral("Again"), 30), std::logic_error);
    EXPECT_THROW(report.addBand(BandKind::SubDetail, QStringLiteral("Sub"), 30), std::logic_error);
    EXPECT_THROW(report.addSubDetail(header, QStringLiteral("Sub"), 30), std::logic_error);
    EXPECT_THROW(report.addDataColumn(QStringLiteral("A"), QStringLiteral("A"), 0, 10, {}),
                 std::logic_error);
    report.addGroupFooter(detail, QStringLiteral("Footer"), 30);
    // A band takes one group footer, and a second one throws.
    EXPECT_THROW(report.addGroupFooter(detail, QStringLiteral("Footer2"), 30), std::logic_error);
    ReportForm other(QStringLiteral("Other"));
    EXPECT_THROW(other.addSubDetail(detail, QStringLiteral("Sub"), 30), std::logic_error);
    // The band width in pixels is the portrait paper width minus both 12.7 mm margins.
    EXPECT_NEAR(report.bandWidth(), fb::report::millimetresToPixels(210 - 2 * 12.7), Tolerance);

    // A detail without dataset or data request has one record; a band taller than the page
    // still gets a page of its own instead of none, and what follows goes on the next page.
    detail->needData = [](bool&) {};
    // A data request that never changes the flag makes layout() throw logic_error.
    EXPECT_THROW(report.layout(), std::logic_error);
    detail->needData = nullptr;
    // With no request and no dataset the detail prints once. At 2000 pixels it overfills a page,
    // so it goes alone after the header, and its footer moves to a second page.
    detail->setHeight(2000);
    const PageModel model = report.layout();
    ASSERT_EQ(model.pageCount(), 2);
    EXPECT_EQ(model.pages[0].bandNames(), QStringList({"Header", "Detail"}));
    EXPECT_EQ(model.pages[1].bandNames(), QStringList({"Header", "Footer"}));
}

/**
 * A text wider than its box: cut to the box with "..." (Elide), made smaller down to its minimum
 * first (Shrink), or printed whole past it (Spill, for figures). The row export keeps the whole
 * text; a text that fits is left alone.
 */
TEST_F(ReportLayoutTest, ATextWiderThanItsBoxStaysInsideIt)
{
    const QString longName = QStringLiteral("Glyphosate 450 knockdown before sowing, pass two");
    addCrop(1, longName, QStringLiteral("12.5"), QStringLiteral("1"), QStringLiteral("NULL"));
    addCrop(2, QStringLiteral("Oats"), QStringLiteral("1"), QStringLiteral("1"),
            QStringLiteral("NULL"));
    crops.open();
    CropListReport report(&crops);
    fb::report::DataField* name =
        report.Detail->addDataField(QStringLiteral("Cut"), QStringLiteral("CropName"));
    // Elide cuts the text to fit 150 pixels and ends it with "...". The short "Oats" stays
    // unchanged.
    name->placeIn(0, 0, 150, Qt::AlignLeft);
    name->setOverflow(fb::report::ReportText::Overflow::Elide);
    fb::report::DataField* shrunk =
        report.Detail->addDataField(QStringLiteral("Shrunk"), QStringLiteral("CropName"));
    shrunk->setFont(fb::report::ReportFont::arial(12, true));
    shrunk->placeIn(0, 0, 300, Qt::AlignHCenter);
    // Shrink lowers the point size from 12 toward the minimum of 8 until the text fits in 300
    // pixels.
    shrunk->setOverflow(fb::report::ReportText::Overflow::Shrink, 8);
    fb::report::DataField* spilt =
        report.Detail->addDataField(QStringLiteral("Spilt"), QStringLiteral("CropName"));
    // Without an overflow setting the text prints whole past its box.
    spilt->placeIn(0, 0, 150, Qt::AlignRight);
    report.QRDatabase->placeIn(0, 60, 2000, Qt::AlignHCenter);
    report.QRDatabase->setOverflow(fb::report::ReportText::Overflow::Shrink, 8);
    report.QRDatabase->setText(longName);

    const PageModel model = report.layout();
    const fb::report::Page& page = model.pages.front();
    fb::report::TextMeasure measure;
    const auto texts = [&](const char* element) {
        QList<const fb::report::TextItem*> out;
        for (const fb::report::TextItem& t : page.texts) {
            if (t.element == QLatin1String(element))
                out << &t;
        }
        return out;
    };

    const auto cut = texts("Cut");
    ASSERT_EQ(cut.size(), 2);
    EXPECT_TRUE(cut[0]->text.endsWith(QStringLiteral("..."))) << cut[0]->text.toStdString();
    EXPECT_TRUE(longName.startsWith(cut[0]->text.chopped(3)));
    EXPECT_GT(cut[0]->text.size(), 10);
    // The elided text, "..." included, must measure no wider than the box.
    EXPECT_LE(measure.widthMm(cut[0]->font, cut[0]->text), mm(150) + Tolerance);
    EXPECT_EQ(cut[1]->text, QStringLiteral("Oats"));

    const auto small = texts("Shrunk");
    ASSERT_EQ(small.size(), 2);
    EXPECT_LT(small[0]->font.pointSize, 12);
    EXPECT_GE(small[0]->font.pointSize, 8);
    EXPECT_LE(measure.widthMm(small[0]->font, small[0]->text), mm(300) + Tolerance);
    EXPECT_EQ(small[1]->font.pointSize, 12);
    // The smaller line keeps the middle of the one it was given.
    EXPECT_NEAR(small[0]->rect.center().y() - cut[0]->rect.top(),
                small[1]->rect.center().y() - cut[1]->rect.top(), 0.01);

    const auto whole = texts("Spilt");
    ASSERT_EQ(whole.size(), 2);
    EXPECT_EQ(whole[0]->text, longName);

    // Too long even at the smallest size: smaller and cut.
    const fb::report::TextItem* context = textOf(page, QStringLiteral("QRDatabase"));
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->text, longName);
    EXPECT_EQ(context->font.pointSize, 12);
    // At 100 pixels it is too long even at 8 points, so it is shrunk to the minimum and then
    // elided.
    report.QRDatabase->placeIn(0, 60, 100, Qt::AlignHCenter);
    const PageModel narrowModel = report.layout();
    const fb::report::TextItem* narrow =
        textOf(narrowModel.pages.front(), QStringLiteral("QRDatabase"));
    ASSERT_NE(narrow, nullptr);
    EXPECT_EQ(narrow->font.pointSize, 8);
    EXPECT_TRUE(narrow->text.endsWith(QStringLiteral("...")));
    // The row export keeps the full name whatever the printed text became.
    EXPECT_EQ(model.rows.rows.first().first(), longName);
}

TEST_F(ReportLayoutTest, AFieldTheDatasetLacksIsAnError)
{
    addCrops(1);
    crops.open();
    CropListReport report(&crops);
    report.Detail->addDataField(QStringLiteral("Missing"), QStringLiteral("NoSuchField"));
    // A data field naming a column the dataset lacks makes layout() throw the database error
    // instead of printing a blank.
    EXPECT_THROW(report.layout(), fb::db::DatabaseError);
}

} // namespace
