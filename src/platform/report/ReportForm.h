#pragma once

#include "platform/report/Band.h"
#include "platform/report/PageModel.h"

#include <QMarginsF>
#include <QObject>
#include <QSizeF>

#include <functional>
#include <vector>

namespace fb::db {
class Dataset;
}

namespace fb::report {

class DataField;
class Label;
class ReportText;

/**
 * A report form: one per report, created at start-up and kept to the end of the run. The report
 * that derives from it adds its bands, labels and fields and its callbacks; a launcher sets the
 * labels and datasets and calls preview().
 *
 * The records of the detail band come from the report's dataset (one per row), or, without
 * one, from the data request needData: its more-data flag starts true and it is called once;
 * when it then says no more, nothing of the detail prints, not even its group footer.
 * Otherwise each record prints the detail band (its before-print callback may suppress it for
 * this record) and runs each of its sub-detail bands in full; then the flag is set false and the
 * data request called again, while it says more. The group footer follows the last record.
 * Sub-detail bands run their own records the same way. Without a dataset and a data request a
 * band has exactly one record. The summary band closes the report in every case, and every
 * page, also an empty report's only one, has its page header, column header and page footer.
 *
 * Every layout pass starts afresh: beforeLayout is called first, so the report can reset what
 * its callbacks count, and the date and time of printing are taken anew.
 */
class ReportForm : public QObject
{
    Q_OBJECT

public:
    static constexpr double A4WidthMm = 210;
    static constexpr double A4HeightMm = 297;
    static constexpr double DefaultMarginMm = 12.7;

    /** A column of the row export: its caption and the text that fills it. */
    struct Column
    {
        QString caption;
        ReportText* cell;
    };
    /** A caption in the column header band over a field in the detail band. */
    struct DataColumn
    {
        Label* caption;
        DataField* field;
    };

    explicit ReportForm(const QString& name, QObject* parent = nullptr);
    ~ReportForm() override;

    /** The report title: printed by title system fields and carried by print jobs and PDFs. */
    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    /** What the report on show is called where a copy is saved; the title unless a report
     * says more (its own title and the records it covers). */
    virtual QString documentName() const { return m_title; }

    /** Paper in millimetres, portrait; A4 unless set. */
    QSizeF paperSize() const { return m_paperSize; }
    void setPaperSize(const QSizeF& portraitMm) { m_paperSize = portraitMm; }
    bool isLandscape() const { return m_landscape; }
    void setLandscape(bool on) { m_landscape = on; }
    /** Millimetres; 12.7 on every side unless set. */
    QMarginsF margins() const { return m_margins; }
    void setMargins(const QMarginsF& millimetres) { m_margins = millimetres; }
    /** The width of every band, in pixels at 96 dpi: the paper less the side margins. */
    double bandWidth() const;

    /**
     * Adds the report's band of a kind that prints once per page or report (page header, title,
     * column header, detail, summary, page footer). A second band of the same kind, or a
     * sub-detail or group footer, is a std::logic_error.
     */
    Band* addBand(BandKind kind, const QString& name, double height);
    /** A sub-detail band run after each record of master (the detail or another sub-detail). */
    Band* addSubDetail(Band* master, const QString& name, double height);
    /** The group footer of owner (the detail or a sub-detail), after its last record. */
    Band* addGroupFooter(Band* owner, const QString& name, double height);
    /** The band of one of the once-only kinds; nullptr when there is none. */
    Band* band(BandKind kind) const;

    /** The dataset driving the detail band; takes precedence over needData. */
    db::Dataset* dataset() const { return m_dataset; }
    void setDataset(db::Dataset* dataset) { m_dataset = dataset; }
    /** The report's data request, for a detail band without a dataset. */
    Band::NeedData needData;
    /** Called at the start of every layout pass (the preview's and the printer's). */
    std::function<void()> beforeLayout;

    /** Registers a column of the row export; each printing of the cell's band makes a row. */
    void addColumn(const QString& caption, ReportText* cell);
    const std::vector<Column>& columns() const { return m_columns; }
    /**
     * A column of a dataset-driven report: the caption (left-aligned) in the column header band
     * and the field in the detail band, both in the box from left, registered for the export.
     * Both bands must exist; set fonts and tops on what it returns.
     */
    DataColumn addDataColumn(const QString& caption, const QString& fieldName, double left,
                             double width, Qt::Alignment alignment);

    /** One layout pass: the pages as they print now. */
    PageModel layout();

    /**
     * Shows the report in the preview (through the preview seam) and returns when it is closed.
     * A report already on show is not shown a second time; the call then returns at once.
     */
    void preview();
    bool isPreviewing() const { return m_previewing; }

private:
    Band* requireOwner(Band* band, const char* what) const;

    QString m_title;
    QSizeF m_paperSize{A4WidthMm, A4HeightMm};
    bool m_landscape = false;
    QMarginsF m_margins{DefaultMarginMm, DefaultMarginMm, DefaultMarginMm, DefaultMarginMm};
    std::vector<Band*> m_bands;
    db::Dataset* m_dataset = nullptr;
    std::vector<Column> m_columns;
    bool m_previewing = false;
};

} // namespace fb::report
