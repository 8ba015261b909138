/*
 * Shared setup for the report tests: a scratch Crops table with a dataset over it, a fixed clock
 * and date format, and CropListReport, a six-band report laid out over that dataset. Tests fill
 * the table with addCrops or addCrop, open the dataset, then build the report, since the report
 * reads the dataset when it lays out. The free functions read results back: bandsOf and textOf
 * query one page of a PageModel, and pdfInfo and pdfText run the pdfinfo and pdftotext programs on
 * a written PDF.
 */
#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/report/DataField.h"
#include "platform/report/Label.h"
#include "platform/report/PageModel.h"
#include "platform/report/ReportForm.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateText.h"
#include "support/QtPrinters.h"
#include "support/ScratchDatabase.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace fb::test {

/**
 * A report built the way the application's dataset-driven reports are: page header, title,
 * column header, detail rows from a dataset, summary and page footer.
 */
class CropListReport : public report::ReportForm
{
public:
    // Band heights and element positions are in pixels, measured from the band's top-left corner.
    // bandWidth() is the printable width, so placeRightAt(bandWidth(), …) ends a text at the right
    // margin.
    explicit CropListReport(db::Dataset* crops)
        : ReportForm(QStringLiteral("CropList"))
    {
        using report::BandKind;
        using report::ReportFont;
        setTitle(QStringLiteral("Furrowbook"));
        setDataset(crops);

        // The band pointers are kept in public fields so tests can attach beforePrint callbacks or
        // add elements.
        PageHeader = addBand(BandKind::PageHeader, QStringLiteral("PageHeader"), 47);
        PageHeader->addLabel(QStringLiteral("QRProject"), QStringLiteral("Furrowbook"))
            ->setFont(ReportFont::arial(8));
        auto* notice = PageHeader->addLabel(QStringLiteral("Notice"), QStringLiteral("Draft"));
        notice->setFont(ReportFont::arial(8));
        notice->placeRightAt(bandWidth(), 0);

        Title = addBand(BandKind::Title, QStringLiteral("Title"), 107);
        Title->setColor(QColor(166, 202, 240));
        auto* title = Title->addLabel(QStringLiteral("TitleLabel"), QStringLiteral("Crop List"));
        title->setFont(ReportFont::arial(22, true));
        title->placeCentredAt(bandWidth() / 2, 8);
        QRDatabase = Title->addLabel(QStringLiteral("QRDatabase"));
        QRDatabase->setFont(ReportFont::arial(12, true));
        QRDatabase->placeCentredAt(bandWidth() / 2, 60);

        ColumnHeader = addBand(BandKind::ColumnHeader, QStringLiteral("ColumnHeader"), 48);
        ColumnHeader->setColor(QColor(192, 220, 192));
        Detail = addBand(BandKind::Detail, QStringLiteral("Detail"), 30);
        // Each call adds a caption to the column header and a data field to the detail band at the
        // same left and width. It sets the caption font and the vertical offsets, then returns the
        // field.
        const auto column = [this](const char* caption, const char* field, double left,
                                   double width, Qt::Alignment alignment) {
            DataColumn c = addDataColumn(QString::fromLatin1(caption), QString::fromLatin1(field),
                                         left, width, alignment);
            c.caption->setFont(ReportFont::arial(12, true));
            c.caption->setTop(12);
            c.field->setTop(6);
            return c.field;
        };
        // Columns run from 0 to 640 pixels. Each is left-aligned or right-aligned, so the field's
        // value sits at the matching edge of its box.
        column("Crop", "CropName", 0, 220, Qt::AlignLeft);
        column("Crop Area", "CropSize", 230, 100, Qt::AlignRight);
        column("Revenue/Ha", "Revenue", 340, 150, Qt::AlignRight);
        column("Sown", "SownDate", 520, 120, Qt::AlignLeft);

        Summary = addBand(BandKind::Summary, QStringLiteral("Summary"), 44);
        Summary->addHorizontalLine(QStringLiteral("SummaryLine"), 0, 2);
        Summary->addLabel(QStringLiteral("SummaryLabel"), QStringLiteral("End of list"))
            ->placeAt(28, 12);

        PageFooter = addBand(BandKind::PageFooter, QStringLiteral("PageFooter"), 40);
        // The footer shows the print date and time from Clock on the left and "Page No. n" at the
        // right margin.
        auto* printed = PageFooter->addSystemField(QStringLiteral("Printed"),
                                                   report::SystemField::Kind::PrintDateTime);
        printed->setFont(ReportFont::arial(8));
        printed->placeAt(0, 12);
        auto* page = PageFooter->addSystemField(QStringLiteral("PageNo"),
                                                report::SystemField::Kind::PageNumber);
        page->setPrefix(QStringLiteral("Page No. "));
        page->setFont(ReportFont::arial(8));
        page->placeRightAt(bandWidth(), 12);
    }

    // Non-owning pointers to the bands and the subtitle label, all created in the constructor and
    // valid for the report's lifetime.
    report::Band* PageHeader;
    report::Band* Title;
    report::Label* QRDatabase;
    report::Band* ColumnHeader;
    report::Band* Detail;
    report::Band* Summary;
    report::Band* PageFooter;
};

/** A scratch table of crops, a dataset over it with display patterns, and a fixed clock. */
class ReportFixture : public ::testing::Test
{
protected:
    // The schema is given to the scratch database at construction. configure() then points the
    // connection at it before it is opened, so the dataset's query finds the Crops table.
    ReportFixture()
        : scratch({QStringLiteral("CREATE TABLE Crops (CropId INTEGER PRIMARY KEY, CropName "
                                  "NVARCHAR(50) COLLATE NOCASE, CropSize FLOAT, Revenue MONEY, "
                                  "SownDate DATETIME)")})
        , crops(&connection, QStringLiteral("ADOCrops"))
    {
        scratch.configure(connection);
        connection.open();
        crops.setCommandText(QStringLiteral("select * from agr.Crops order by CropId"));
        // The declared fields and display patterns decide the texts the report prints. For
        // example, "#.0" prints 0.5 as ".5" and "$#,###.00" prints 2000.5 as "$2,000.50".
        crops.addField(QStringLiteral("CropId"), db::FieldType::Integer);
        crops.addField(QStringLiteral("CropName"), db::FieldType::Text, 50);
        crops.addField(QStringLiteral("CropSize"), db::FieldType::Float)
            ->setDisplayFormat(QStringLiteral("#.0"));
        crops.addField(QStringLiteral("Revenue"), db::FieldType::Money)
            ->setDisplayFormat(QStringLiteral("$#,###.00"));
        crops.addField(QStringLiteral("SownDate"), db::FieldType::DateTime)
            ->setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
        // A fixed clock makes the printed date and time "25/03/2008 14:05:09" on every run. The
        // destructor undoes this and the date format, so later tests see the defaults again.
        Clock::setNow([] { return QDateTime(QDate(2008, 3, 25), QTime(14, 5, 9)); });
        ShortDateFormat::set(QStringLiteral("dd/mm/yyyy"));
    }

    ~ReportFixture() override
    {
        Clock::reset();
        ShortDateFormat::restoreDefault();
    }

    /** Rows "Crop 1" ... "Crop n": size i / 2, revenue i * 1000.25, sown i days after 1 March. */
    void addCrops(int count)
    {
        QStringList values;
        // All rows go into one INSERT. For example, i = 3 gives (3, 'Crop 3', 1.5, 3000.75,
        // '2008-03-03 00:00:00').
        for (int i = 1; i <= count; ++i)
            values << QStringLiteral("(%1, 'Crop %1', %2, %3, '%4')")
                          .arg(i)
                          .arg(i / 2.0)
                          .arg(i * 1000.25, 0, 'f', 2)
                          .arg(QDate(2008, 3, 1)
                                   .addDays(i - 1)
                                   .toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
        scratch.rawExec(QStringLiteral("INSERT INTO Crops VALUES ") + values.join(u','));
    }

    void addCrop(int id, const QString& name, const QString& size, const QString& revenue,
                 const QString& date)
    {
        // Single quotes in the name are doubled. Size, revenue and date go into the SQL as
        // written, so callers pass "NULL" or quote a date themselves.
        scratch.rawExec(
            QStringLiteral("INSERT INTO Crops VALUES (%1, '%2', %3, %4, %5)")
                .arg(id)
                .arg(QString(name).replace(u'\'', QStringLiteral("''")), size, revenue, date));
    }

    // The declaration order matters: crops is built with a pointer to connection, so connection
    // must be constructed first.
    ScratchDatabase scratch;
    db::Connection connection;
    db::Dataset crops;
};

/** Bands of one kind on a page, by name. */
inline QStringList bandsOf(const report::Page& page, report::BandKind kind)
{
    QStringList out;
    // Keeps page order, so a kind with several bands, such as Detail, lists one name per band.
    for (const report::PlacedBand& b : page.bands) {
        if (b.kind == kind)
            out << b.name;
    }
    return out;
}

/** The first text an element printed on the page; nullptr when it printed none. */
inline const report::TextItem* textOf(const report::Page& page, const QString& element)
{
    // Returns a pointer into page.texts, which is valid only while that page lives.
    for (const report::TextItem& t : page.texts) {
        if (t.element == element)
            return &t;
    }
    return nullptr;
}

/** What pdfinfo says about a PDF: "Pages", "Title" and the rest. */
inline QString pdfInfo(const QString& path, const QString& key)
{
    // Waits up to 30 seconds, then returns the trimmed text after "key:" on the first matching
    // line. If the key or the program's output is missing, it returns an empty string.
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    process.waitForFinished(30000);
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    for (const QString& line : out.split(u'\n')) {
        if (line.startsWith(key + u':'))
            return line.mid(key.size() + 1).trimmed();
    }
    return QString();
}

// "-layout" keeps the columns of each line together, and "-" sends the text to standard output
// instead of a file.
inline QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace fb::test
