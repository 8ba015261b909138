/*
 * Keeps one form per registered report for the life of the book and launches reports by name. A
 * launch first follows a report's hand-over to another report, then runs the shared launch. The
 * first book constructed becomes the one current() returns, until that book is destroyed.
 */
#include "reporting/ReportBook.h"

#include "platform/report/ReportForm.h"
#include "reporting/ReportLauncher.h"
#include "reporting/ReportRegistry.h"

#include <stdexcept>

namespace fb::reporting {

namespace {

ReportBook* theBook = nullptr;

} // namespace

ReportBook::ReportBook()
{
    // Forms are made in registry order, so m_forms[i] belongs to registeredReports()[i]; form()
    // depends on that index match.
    for (const ReportDefinition& report : registeredReports())
        m_forms.push_back(report.makeForm());
    // A book made while another is current does not replace it.
    if (!theBook)
        theBook = this;
}

ReportBook::~ReportBook()
{
    if (theBook == this)
        theBook = nullptr;
}

ReportBook* ReportBook::current()
{
    return theBook;
}

report::ReportForm* ReportBook::form(const QString& name) const
{
    const auto& reports = registeredReports();
    // The registry's index for the name is reused as the index into m_forms.
    for (std::size_t i = 0; i < reports.size(); ++i) {
        if (reports[i].name == name)
            return m_forms[i].get();
    }
    return nullptr;
}

QStringList ReportBook::formClasses() const
{
    QStringList classes;
    for (const ReportDefinition& report : registeredReports())
        classes << report.formClass;
    return classes;
}

LaunchResult ReportBook::launch(const QString& name, data::TMainDataModule& dm,
                                const LaunchContext& context)
{
    const ReportDefinition* report = findReport(name);
    if (!report)
        throw std::logic_error("no report is registered under this name");
    if (report->handOver) {
        const QString other = report->handOver(context);
        // An empty name or the report's own name means no hand-over. Any other name is launched
        // instead, recursively, so it may itself hand over again.
        if (!other.isEmpty() && other != name)
            return launch(other, dm, context);
    }
    // form(name) finds this name, because findReport has just found it in the same registry.
    return launchReport(*report, *form(name), dm, context);
}

} // namespace fb::reporting
