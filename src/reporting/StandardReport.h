#pragma once

#include "platform/report/ReportForm.h"

#include <QColor>

namespace fb::report {
class Band;
class ChartElement;
class DataField;
class Label;
class Shape;
class SystemField;
} // namespace fb::report

namespace fb::reporting {

/**
 * The page every dataset-driven report prints on: A4 portrait with 12.7 mm margins, Arial; a page
 * header with the product's name and a notice, a coloured title band with the report's title and
 * its context label QRDatabase, a coloured column header band, one detail line per row of the
 * report's dataset, and a page footer with the date and time of printing and the page number.
 * A report adds its columns; its launcher sets QRDatabase and the dataset.
 */
class StandardReport : public report::ReportForm
{
    Q_OBJECT

public:
    /** The text of the page header's right-hand notice. */
    static const QString Notice;

    struct Look
    {
        QString title;
        QColor titleBand;
        QColor columnHeaderBand;
        /** The title and context labels' colour. */
        QColor titleText = Qt::black;
        /** The column captions' colour. */
        QColor captionText = Qt::black;
        /** Sizes of the column captions and the detail lines; a wide record prints smaller. */
        int captionPointSize = 12;
        int fieldPointSize = 10;
        /** Landscape, for a record with more columns than a portrait page holds. */
        bool landscape = false;
    };

    // The system colours some reports name, as the platform's palette gives them.
    /** A window's active border: the palette's window colour (the frame of an active window). */
    static QColor activeBorderColour();
    /** Behind tooltip text: the palette's tooltip base. */
    static QColor tooltipBackgroundColour();
    /** The active title bar's gradient: the palette's highlight. */
    static QColor activeCaptionGradientColour();

    StandardReport(const QString& name, const Look& look, QObject* parent = nullptr);

    /**
     * A text column: its caption in the column header band over the field in the detail band,
     * both left-aligned in the box from left, width wide (pixels at 96 dpi). A longer text is cut
     * to the box with "...".
     */
    report::DataField* addTextColumn(const QString& caption, const QString& fieldName, double left,
                                     double width);
    /**
     * A text column on a second line of the column header and detail bands, under the others,
     * for a wide record whose last column needs the page's width.
     */
    report::DataField* addTextColumnBelow(const QString& caption, const QString& fieldName,
                                          double left, double width);
    /**
     * A number column: the caption left-aligned from left, the field right-aligned so that its
     * figures end where the caption ends.
     */
    report::DataField* addNumberColumn(const QString& caption, const QString& fieldName,
                                       double left);

    /**
     * A chart under the title, in the title band made taller by height (pixels at 96 dpi); the
     * band's colour stays behind the title and the context label.
     */
    report::ChartElement* addTitleChart(double height);
    /** The title chart's height (pixels) from now on. */
    void setTitleChartHeight(double height);
    /** Turns the page; the frame's texts and the title chart follow the new width. */
    void setPageLandscape(bool on);

    /** The title and the context label: "Farm Summary Report - Kellys 2007-08". */
    QString documentName() const override;

    report::Band* PageHeaderBand;
    report::Label* QRProject;
    report::Label* QRNotice;
    report::Band* TitleBand;
    report::Label* QRTitle;
    report::Label* QRDatabase;
    report::Band* ColumnHeaderBand;
    report::Band* DetailBand;
    report::Band* PageFooterBand;
    report::SystemField* QRPrinted;
    report::SystemField* QRPageNumber;

private:
    /** Places what spans or ends at the band's width. */
    void placeFrame();
    report::DataField* addColumn(const QString& caption, const QString& fieldName, double left,
                                 double width, Qt::Alignment alignment, double below = 0);

    QColor m_captionText;
    report::Shape* m_titleFill = nullptr;
    report::ChartElement* m_titleChart = nullptr;
    int m_captionPointSize;
    int m_fieldPointSize;
};

} // namespace fb::reporting
