/*
 * Performs one layout pass of a ReportForm into a PageModel, in millimetres, with band heights
 * converted from pixels. run() fills in the model's header data and export captions, starts the
 * first page, walks the detail records through runRecords and runRecord, prints the summary and
 * finishes the last page. printBand starts a new page when a band does not fit above m_bodyBottom.
 * startPage and finishPage place the page header, title, column header and page footer. place
 * records each band's rectangle, fill and elements, and an export row for bands holding cells.
 * run() moves its model out, so one ReportLayout serves one pass.
 */
#include "platform/report/ReportLayout.h"

#include "platform/db/Dataset.h"
#include "platform/report/Band.h"
#include "platform/report/ReportForm.h"
#include "platform/report/ReportText.h"
#include "platform/rtl/Clock.h"

#include <stdexcept>

namespace fb::report {

namespace {

// Bands are placed in millimetres computed from pixels; a hair's rounding must not push a band
// that fits exactly onto the next page.
constexpr double Tolerance = 1e-6;

} // namespace

ReportLayout::ReportLayout(ReportForm& report)
    : m_report(report)
{}

PageModel ReportLayout::run()
{
    Band* detail = m_report.band(BandKind::Detail);
    // The detail band's records come only from the report's dataset and needData; a dataset or
    // request set on the detail band itself is rejected.
    if (detail && (detail->dataset() || detail->needData))
        throw std::logic_error("the detail band runs on the report's dataset and data request");

    if (m_report.beforeLayout)
        m_report.beforeLayout();
    // The print time is taken after beforeLayout, so each pass stamps its own time.
    m_printedAt = Clock::now();

    const QSizeF paper = m_report.paperSize();
    m_model.title = m_report.title();
    // The model's paper size is oriented: landscape A4 is stored as 297x210.
    m_model.paperSize = m_report.isLandscape() ? paper.transposed() : paper;
    m_model.margins = m_report.margins();
    const auto& columns = m_report.columns();
    for (int i = 0; i < int(columns.size()); ++i) {
        m_model.rows.captions << columns[std::size_t(i)].caption;
        // Cells are grouped by the band that owns them, with their column index, so place can
        // build one row each time that band prints; cells whose parent is not a Band make no rows.
        if (const auto* band = qobject_cast<const Band*>(columns[std::size_t(i)].cell->parent()))
            m_cellsOfBand[band].append({i, columns[std::size_t(i)].cell});
    }

    startPage();
    // Without a detail band only the frame bands and the summary print.
    if (detail)
        runRecords(*detail, m_report.dataset(), m_report.needData, m_report.dataset());
    if (Band* summary = m_report.band(BandKind::Summary))
        printBand(*summary, m_report.dataset());
    finishPage();
    return std::move(m_model);
}

void ReportLayout::runRecords(Band& band, db::Dataset* dataset,
                              const std::function<void(bool&)>& needData, db::Dataset* inherited)
{
    if (dataset) {
        // An empty dataset prints no records and no group footer.
        if (dataset->isEmpty())
            return;
        for (dataset->first(); !dataset->eof(); dataset->next())
            runRecord(band, dataset);
    } else if (needData) {
        bool more = true;
        needData(more);
        // When the first request already says no more, nothing of this band prints, not even its
        // footer.
        if (!more)
            return;
        while (more) {
            runRecord(band, inherited);
            // The flag is reset before each further request, so the request must set it back to
            // true to continue.
            more = false;
            needData(more);
        }
    } else {
        runRecord(band, inherited);
    }
    if (Band* footer = band.footer())
        printBand(*footer, dataset ? dataset : inherited);
}

void ReportLayout::runRecord(Band& band, db::Dataset* current)
{
    printBand(band, current);
    // Each sub-detail runs its full set of records after this record, inheriting the current
    // dataset when it has none of its own.
    for (Band* sub : band.subDetails())
        runRecords(*sub, sub->dataset(), sub->needData, current);
}

void ReportLayout::printBand(Band& band, db::Dataset* dataset)
{
    bool print = true;
    if (band.beforePrint)
        band.beforePrint(band, print);
    if (!print)
        return;
    const double height = pixelsToMillimetres(band.height());
    // A band taller than a whole page goes on a fresh page anyway rather than on none.
    if (m_top + height > m_bodyBottom + Tolerance && m_top > m_bodyTop + Tolerance) {
        finishPage();
        startPage();
    }
    place(band, m_top, dataset);
    m_top += height;
}

// Frame bands are placed with no page-break check, since startPage places them on a page it has
// just begun.
void ReportLayout::printFrameBand(Band* band)
{
    if (!band)
        return;
    bool print = true;
    if (band->beforePrint)
        band->beforePrint(*band, print);
    if (!print)
        return;
    place(*band, m_top, m_report.dataset());
    m_top += pixelsToMillimetres(band->height());
}

void ReportLayout::startPage()
{
    Page page;
    page.number = int(m_model.pages.size()) + 1;
    m_model.pages.push_back(std::move(page));

    const QMarginsF margins = m_report.margins();
    Band* footer = m_report.band(BandKind::PageFooter);
    m_top = margins.top();
    // The body stops above the page footer: A4 portrait with default margins and a 10 mm footer
    // gives 297 - 12.7 - 10 = 274.3 mm.
    m_bodyBottom = m_model.paperSize.height() - margins.bottom() -
                   (footer ? pixelsToMillimetres(footer->height()) : 0);
    printFrameBand(m_report.band(BandKind::PageHeader));
    // The title follows the page header only on the first page.
    if (m_model.pages.size() == 1)
        printFrameBand(m_report.band(BandKind::Title));
    printFrameBand(m_report.band(BandKind::ColumnHeader));
    // Body content starts below the frame bands; printBand compares against this to tell whether
    // the page holds any body yet.
    m_bodyTop = m_top;
}

void ReportLayout::finishPage()
{
    Band* footer = m_report.band(BandKind::PageFooter);
    if (!footer)
        return;
    bool print = true;
    if (footer->beforePrint)
        footer->beforePrint(*footer, print);
    if (!print)
        return;
    // The footer is anchored to the bottom margin, however far the body reached.
    const double top = m_model.paperSize.height() - m_report.margins().bottom() -
                       pixelsToMillimetres(footer->height());
    place(*footer, top, m_report.dataset());
}

void ReportLayout::place(Band& band, double top, db::Dataset* dataset)
{
    Page& page = m_model.pages.back();
    // Each band spans the full width between the side margins.
    const QRectF rect(m_report.margins().left(), top,
                      m_model.paperSize.width() - m_report.margins().left() -
                          m_report.margins().right(),
                      pixelsToMillimetres(band.height()));
    page.bands.push_back(PlacedBand{band.objectName(), band.kind(), rect});
    if (band.color().isValid())
        page.fills.push_back(FillItem{rect, band.color()});

    const PrintContext context{page.number, m_printedAt, m_report.title(), dataset};
    BandPlacement placement{page,    rect.topLeft(), rect.width(), band.objectName(),
                            context, m_measure};
    for (const ReportElement* element : band.elements()) {
        if (element->isVisible())
            element->print(placement);
    }

    const auto cells = m_cellsOfBand.constFind(&band);
    if (cells != m_cellsOfBand.constEnd()) {
        // The row has one entry per caption; columns belonging to other bands stay empty strings.
        QStringList row(m_model.rows.captions.size());
        for (const auto& [column, cell] : *cells) {
            // A hidden cell leaves its column empty in this row.
            if (cell->isVisible())
                row[column] = cell->plainText(context);
        }
        m_model.rows.rows.append(row);
    }
}

} // namespace fb::report
