/*
 * Builds the frame shared by the dataset reports. The constructor adds the page header, title,
 * column header, detail and page footer bands with their labels and system fields. Subclasses then
 * add columns, and optionally a title chart, through the methods here. Every column goes through
 * addColumn, which applies the look's caption and field fonts and can drop both a fixed distance
 * for a second line. Anything placed by the band's width lives in placeFrame, which runs again
 * whenever the orientation or the title band's height changes.
 */
#include "reporting/StandardReport.h"

#include "platform/report/Band.h"
#include "platform/report/ChartElement.h"
#include "platform/report/DataField.h"
#include "platform/report/Label.h"
#include "platform/report/SystemField.h"
#include "platform/report/TextMeasure.h"

#include <QGuiApplication>
#include <QPalette>

namespace fb::reporting {

using report::BandKind;
using report::ReportFont;

namespace {

// Band heights in pixels at 96 dpi.
constexpr double PageHeaderHeight = 47;
// Both the title band's height without a chart and the top of the chart's area, which starts below
// it.
constexpr double TitleHeight = 107;
constexpr double ColumnHeaderHeight = 48;
constexpr double DetailHeight = 30;
constexpr double PageFooterHeight = 40;

// Where the texts sit in their bands.
constexpr double TitleTop = 10;
// Puts the context label under the 22 point title that starts at TitleTop.
constexpr double ContextTop = 62;
constexpr double CaptionTop = 14;
constexpr double FieldTop = 7;
constexpr double FrameTextTop = 14;
/** Between the title chart and the edges of its part of the band. */
constexpr double ChartInset = 8;

// A long context shrinks to this size, no smaller, instead of growing past the band.
constexpr double ContextMinimumPointSize = 8;

// Taken from the application palette's Active group, so the colour follows the platform's current
// theme.
QColor paletteColour(QPalette::ColorRole role)
{
    return QGuiApplication::palette().color(QPalette::Active, role);
}

} // namespace

const QString StandardReport::Notice = QStringLiteral("Private and confidential");

QColor StandardReport::activeBorderColour()
{
    return paletteColour(QPalette::Window);
}

QColor StandardReport::tooltipBackgroundColour()
{
    return paletteColour(QPalette::ToolTipBase);
}

QColor StandardReport::activeCaptionGradientColour()
{
    return paletteColour(QPalette::Highlight);
}

StandardReport::StandardReport(const QString& name, const Look& look, QObject* parent)
    : ReportForm(name, parent)
    , m_captionText(look.captionText)
    , m_captionPointSize(look.captionPointSize)
    , m_fieldPointSize(look.fieldPointSize)
{
    setTitle(QStringLiteral("Furrowbook"));
    setLandscape(look.landscape);

    PageHeaderBand =
        addBand(BandKind::PageHeader, QStringLiteral("PageHeaderBand1"), PageHeaderHeight);
    // Left-aligned at 0, so it never needs placing again; texts that depend on width go in
    // placeFrame.
    QRProject = PageHeaderBand->addLabel(QStringLiteral("QRProject"), QStringLiteral("Furrowbook"));
    QRProject->setFont(ReportFont::arial(8));
    QRProject->placeAt(0, FrameTextTop);
    QRNotice = PageHeaderBand->addLabel(QStringLiteral("QRNotice"), Notice);
    QRNotice->setFont(ReportFont::arial(8));

    TitleBand = addBand(BandKind::Title, QStringLiteral("TitleBand1"), TitleHeight);
    TitleBand->setColor(look.titleBand);
    QRTitle = TitleBand->addLabel(QStringLiteral("QRTitle"), look.title);
    QRTitle->setFont(ReportFont::arial(22, true));
    QRTitle->setColor(look.titleText);
    QRDatabase = TitleBand->addLabel(QStringLiteral("QRDatabase"));
    QRDatabase->setFont(ReportFont::arial(12, true));
    QRDatabase->setColor(look.titleText);
    QRDatabase->setOverflow(report::ReportText::Overflow::Shrink, ContextMinimumPointSize);

    ColumnHeaderBand =
        addBand(BandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), ColumnHeaderHeight);
    ColumnHeaderBand->setColor(look.columnHeaderBand);
    DetailBand = addBand(BandKind::Detail, QStringLiteral("DetailBand1"), DetailHeight);

    PageFooterBand =
        addBand(BandKind::PageFooter, QStringLiteral("PageFooterBand1"), PageFooterHeight);
    QRPrinted = PageFooterBand->addSystemField(QStringLiteral("QRPrinted"),
                                               report::SystemField::Kind::PrintDateTime);
    QRPrinted->setFont(ReportFont::arial(8));
    QRPrinted->placeAt(0, FrameTextTop);
    QRPageNumber = PageFooterBand->addSystemField(QStringLiteral("QRPageNumber"),
                                                  report::SystemField::Kind::PageNumber);
    QRPageNumber->setPrefix(QStringLiteral("Page No. "));
    QRPageNumber->setFont(ReportFont::arial(8));
    // Runs last, after setLandscape and after every label it places exists, so the right-hand and
    // centred texts use the chosen orientation's width.
    placeFrame();
}

void StandardReport::placeFrame()
{
    const double width = bandWidth();
    QRNotice->placeRightAt(width, FrameTextTop);
    QRTitle->placeCentredAt(width / 2, TitleTop);
    // Centred across the band; a long farm, field or crop name makes it smaller, never wider.
    QRDatabase->placeIn(0, ContextTop, width, Qt::AlignHCenter);
    QRPageNumber->placeRightAt(width, FrameTextTop);
    // Null until addTitleChart; without a chart only the texts are placed.
    if (m_titleChart) {
        // For example, with a chart height of 300 the band is 407 tall and the chart's box starts
        // at (8, 115), width − 16 wide and 284 high.
        const double height = TitleBand->height() - TitleHeight;
        m_titleChart->setBox(QRectF(ChartInset, TitleHeight + ChartInset, width - 2 * ChartInset,
                                    height - 2 * ChartInset));
    }
}

report::ChartElement* StandardReport::addTitleChart(double height)
{
    // The band's colour moves to this rectangle, which covers only the title's height across the
    // full width, so the chart below sits on no fill. setBrush has to read the colour before the
    // band's colour is cleared.
    m_titleFill = TitleBand->addShape(QStringLiteral("TitleFill"), report::Shape::Kind::Rectangle,
                                      QRectF(0, 0, 0, TitleHeight), 0);
    m_titleFill->setFullWidth(true);
    m_titleFill->setBrush(TitleBand->color());
    TitleBand->setColor(QColor());
    // Its box stays empty until setTitleChartHeight runs placeFrame.
    m_titleChart = TitleBand->addChart(QStringLiteral("TitleChart"), QRectF());
    setTitleChartHeight(height);
    return m_titleChart;
}

void StandardReport::setTitleChartHeight(double height)
{
    TitleBand->setHeight(TitleHeight + height);
    placeFrame();
}

void StandardReport::setPageLandscape(bool on)
{
    // The width changes with the orientation, so placeFrame must follow.
    setLandscape(on);
    placeFrame();
}

report::DataField* StandardReport::addTextColumn(const QString& caption, const QString& fieldName,
                                                 double left, double width)
{
    report::DataField* field = addColumn(caption, fieldName, left, width, Qt::AlignLeft);
    field->setOverflow(report::ReportText::Overflow::Elide);
    return field;
}

report::DataField* StandardReport::addTextColumnBelow(const QString& caption,
                                                      const QString& fieldName, double left,
                                                      double width)
{
    // One line of the print below the first.
    report::DataField* field =
        addColumn(caption, fieldName, left, width, Qt::AlignLeft, m_fieldPointSize * 1.6);
    field->setOverflow(report::ReportText::Overflow::Elide);
    return field;
}

report::DataField* StandardReport::addNumberColumn(const QString& caption, const QString& fieldName,
                                                   double left)
{
    report::TextMeasure measure;
    // The bold caption's width in millimetres, converted to pixels; with right alignment, the
    // field's figures end where the caption ends.
    const double captionWidth = report::millimetresToPixels(
        measure.widthMm(ReportFont::arial(m_captionPointSize, true), caption));
    return addColumn(caption, fieldName, left, captionWidth, Qt::AlignRight);
}

report::DataField* StandardReport::addColumn(const QString& caption, const QString& fieldName,
                                             double left, double width, Qt::Alignment alignment,
                                             double below)
{
    const DataColumn column = addDataColumn(caption, fieldName, left, width, alignment);
    column.caption->setFont(ReportFont::arial(m_captionPointSize, true));
    column.caption->setColor(m_captionText);
    column.caption->setTop(CaptionTop + below);
    column.field->setFont(ReportFont::arial(m_fieldPointSize));
    column.field->setTop(FieldTop + below);
    return column.field;
}

QString StandardReport::documentName() const
{
    // Trimmed, so a blank or all-space context gives the title alone.
    const QString context = QRDatabase->caption().trimmed();
    return context.isEmpty() ? QRTitle->caption()
                             : QRTitle->caption() + QStringLiteral(" - ") + context;
}

} // namespace fb::reporting
