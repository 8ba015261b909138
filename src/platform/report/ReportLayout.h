#pragma once

#include "platform/report/PageModel.h"
#include "platform/report/TextMeasure.h"

#include <QDateTime>
#include <QHash>

#include <functional>

namespace fb::db {
class Dataset;
}

namespace fb::report {

class Band;
class ReportForm;
class ReportText;

/**
 * One layout pass of a report: runs its bands and callbacks and puts what prints on pages.
 * A band that does not fit below the last one starts a new page: the page footer closes the
 * page, the next opens with the page header and the column header.
 */
class ReportLayout
{
public:
    explicit ReportLayout(ReportForm& report);

    PageModel run();

private:
    /** The records of a record band and everything they run; the group footer at the end. */
    void runRecords(Band& band, db::Dataset* dataset, const std::function<void(bool&)>& needData,
                    db::Dataset* inherited);
    void runRecord(Band& band, db::Dataset* current);
    /** A band of the page body; may start a new page. */
    void printBand(Band& band, db::Dataset* dataset);
    /** A band of the page frame, printed where the page is at. */
    void printFrameBand(Band* band);
    void startPage();
    void finishPage();
    void place(Band& band, double top, db::Dataset* dataset);

    ReportForm& m_report;
    TextMeasure m_measure;
    PageModel m_model;
    QDateTime m_printedAt;
    QHash<const Band*, QList<std::pair<int, const ReportText*>>> m_cellsOfBand;
    double m_top = 0;        ///< where the next band goes
    double m_bodyTop = 0;    ///< below the page header and column header
    double m_bodyBottom = 0; ///< above the page footer
};

} // namespace fb::report
