/*
 * Checks reading and writing of saved report pages in their JSON form. Each test starts from a
 * known-good file text and either checks the values loaded from it, or changes one value and
 * expects ReportFileError with a single fixed message. Round trips save a loaded model and load it
 * again, and require the two models to be equal. Version 1 files have no polylines, version 2
 * files must list them, and any other version is refused.
 */
#include "platform/report/PageModelFile.h"

#include "platform/report/PageModel.h"
#include "platform/report/ReportFileError.h"
#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

/** One page with one of everything a saved report holds. */
const char* const SavedPages =
    R"({"format":"banded-report-pages","version":1,"title":"Crops","paper":[210,297],)"
    R"("margins":[10,10,10,10],"captions":["Crop"],"rows":[["Oats"]],"pages":[{"number":1,)"
    R"("bands":[{"name":"Detail","kind":3,"rect":[10,10,190,8]}],)"
    R"("fills":[{"rect":[10,10,190,8],"color":"#ffc0dcc0"}],)"
    R"("lines":[{"from":[10,18],"to":[200,18],"width":0.25,"color":"#ff000000"}],)"
    R"("texts":[{"text":"Oats","rect":[10,10,40,5],"align":1,)"
    R"("font":{"family":"Arial","size":10,"bold":false,"italic":false},)"
    R"("color":"#ff000000","band":"Detail","element":"Crop"}]}]})";

/** A chart's page: the polylines the second version of the file added. */
const char* const ChartPages =
    R"({"format":"banded-report-pages","version":2,"title":"Chart","paper":[297,210],)"
    R"("margins":[10,10,10,10],"captions":[],"rows":[],"pages":[{"number":1,"bands":[],)"
    R"("fills":[],"lines":[],)"
    R"("polylines":[{"points":[[20,60],[60,50],[100,45]],"width":0.5,"color":"#ff1565c0"}],)"
    R"("texts":[]}]})";

// Truncates on open, so that a shorter text fully replaces an earlier, longer one at the same
// path.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

TEST(PageModelFile, ChartLinesAreKeptAndCraftedOnesRefused)
{
    fb::test::TempDir dir;
    const QString path = dir.file(QStringLiteral("chart.json"));
    const QString again = dir.file(QStringLiteral("again.json"));
    writeFile(path, ChartPages);
    const fb::report::PageModel model = fb::report::loadPageModel(path);
    ASSERT_EQ(model.pageCount(), 1);
    ASSERT_EQ(model.pages[0].polylines.size(), 1u);
    const fb::report::PolylineItem& line = model.pages[0].polylines[0];
    EXPECT_EQ(line.points, (std::vector<QPointF>{{20, 60}, {60, 50}, {100, 45}}));
    EXPECT_EQ(line.width, 0.5);
    EXPECT_EQ(line.color, QColor(0x15, 0x65, 0xc0));
    fb::report::savePageModel(model, again);
    // Saving and loading again must give back an equal model, polylines included.
    EXPECT_EQ(fb::report::loadPageModel(again), model);

    // A file of the first version has no polylines and needs none; one of the second must say.
    QByteArray first(SavedPages);
    writeFile(path, first);
    EXPECT_TRUE(fb::report::loadPageModel(path).pages[0].polylines.empty());
    QByteArray second(SavedPages);
    // Setting "version":2 on a file that has no "polylines" member must be refused.
    writeFile(path, second.replace(R"("version":1,)", R"("version":2,)"));
    EXPECT_THROW(fb::report::loadPageModel(path), fb::report::ReportFileError);

    const std::pair<const char*, QByteArray> crafted[] = {
        {R"([[20,60],[60,50],[100,45]])", R"([[20,60],[60],[100,45]])"},
        {R"([[20,60],[60,50],[100,45]])", R"([[20,60],[1e300,50]])"},
        {R"([[20,60],[60,50],[100,45]])", R"({"x":1})"},
        {R"("width":0.5)", R"("width":-1)"},
        {R"("color":"#ff1565c0")", R"("color":"no colour")"},
        {R"("version":2,)", R"("version":3,)"},
        // More points than any chart has: refused before they are read.
        {R"([[20,60],[60,50],[100,45]])", "[" + QByteArray("[1,1],").repeated(100001) + "[1,1]]"},
    };
    for (const auto& [from, to] : crafted) {
        SCOPED_TRACE(from);
        QByteArray content(ChartPages);
        // This guards against a typo in the search text. Without it the unchanged file would load
        // and the test would only report "read".
        ASSERT_TRUE(content.contains(from));
        writeFile(path, content.replace(from, to));
        try {
            fb::report::loadPageModel(path);
            ADD_FAILURE() << "read";
        } catch (const fb::report::ReportFileError& error) {
            // Every kind of fault gives the same message, naming the file.
            EXPECT_EQ(QString::fromUtf8(error.what()), path + " is not a saved report.");
        }
    }
}

TEST(PageModelFile, ACraftedFileIsRefusedBeforeAnyValueIsUsed)
{
    fb::test::TempDir dir;
    const QString path = dir.file(QStringLiteral("pages.json"));
    const auto write = [&path](const QByteArray& content) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    };

    write(SavedPages);
    // The unchanged file must load, which proves that each refusal below comes from its one
    // changed value.
    const fb::report::PageModel model = fb::report::loadPageModel(path);
    ASSERT_EQ(model.pageCount(), 1);
    EXPECT_EQ(model.pages[0].textStrings(), QStringList{"Oats"});
    // An align of 1 in the file is read back as Qt::AlignLeft.
    EXPECT_EQ(model.pages[0].texts[0].alignment, Qt::AlignLeft);

    // Each is one value of the file above changed.
    const std::pair<const char*, const char*> crafted[] = {
        // Whole numbers beyond an int, or no whole number at all.
        {R"("number":1,)", R"("number":3000000000,)"},
        {R"("number":1,)", R"("number":1e300,)"},
        {R"("number":1,)", R"("number":-1e300,)"},
        {R"("number":1,)", R"("number":1.5,)"},
        {R"("number":1,)", R"("number":0,)"},
        {R"("kind":3,)", R"("kind":-2147483649,)"},
        {R"("kind":3,)", R"("kind":8,)"},
        {R"("align":1,)", R"("align":4294967297,)"},
        {R"("version":1,)", R"("version":1e999,)"},
        // Numbers that are no size or place on paper.
        {R"("paper":[210,297])", R"("paper":[-210,297])"},
        {R"("paper":[210,297])", R"("paper":[210,1e300])"},
        {R"("margins":[10,10,10,10])", R"("margins":[10,-10,10,10])"},
        {R"("rect":[10,10,40,5])", R"("rect":[10,10,-40,5])"},
        {R"("rect":[10,10,40,5])", R"("rect":[1e308,10,40,5])"},
        {R"("from":[10,18])", R"("from":[-1e999,18])"},
        {R"("width":0.25)", R"("width":-0.25)"},
        {R"("size":10)", R"("size":-10)"},
        {R"("size":10)", R"("size":0)"},
        {R"("size":10)", R"("size":NaN)"},
    };
    // Each case is one change to SavedPages: whole numbers outside the int range or not whole,
    // page 0, a kind beyond those accepted, a version that overflows a double, negative or
    // infinite sizes and places, and font sizes that are negative, zero or not a number.
    for (const auto& [from, to] : crafted) {
        SCOPED_TRACE(to);
        QByteArray content(SavedPages);
        ASSERT_TRUE(content.contains(from));
        write(content.replace(from, to));
        try {
            fb::report::loadPageModel(path);
            ADD_FAILURE() << "read";
        } catch (const fb::report::ReportFileError& error) {
            // The message is checked so that an unrelated ReportFileError cannot pass in place of
            // the refusal.
            EXPECT_EQ(QString::fromUtf8(error.what()), path + " is not a saved report.");
        }
    }
}

TEST(PageModelFile, PagesReadAreSavedAgainUnchanged)
{
    fb::test::TempDir dir;
    const QString path = dir.file(QStringLiteral("pages.json"));
    const QString again = dir.file(QStringLiteral("again.json"));
    // Colours in every form the reader takes; the file itself writes #AARRGGBB.
    for (const char* colour : {"#ffc0dcc0", "#c0dcc0", "#5ff000abc", "#0fff0000ffff", "red"}) {
        SCOPED_TRACE(colour);
        // "#ffc0dcc0" appears only in the fill of SavedPages, so only that colour changes.
        QByteArray content(SavedPages);
        content.replace("#ffc0dcc0", colour);
        {
            // The file is closed at the end of this block, before it is loaded below.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(content);
        }
        const fb::report::PageModel model = fb::report::loadPageModel(path);
        // The file is saved in #AARRGGBB form whatever form it was read in, so the models are
        // compared rather than the file texts.
        fb::report::savePageModel(model, again);
        EXPECT_EQ(fb::report::loadPageModel(again), model);
    }
}

} // namespace
