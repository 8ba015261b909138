// A diary tab's footer: the reports it launches.

#include "data/MainDataModule.h"
#include "diaries/DiaryTab.h"
#include "platform/ui/Dialogs.h"
#include "reporting/FarmDiaryReport.h"
#include "reporting/ReportBook.h"
#include "reporting/ReportLauncher.h"
#include "selection/ReportLaunchContext.h"

#include <QComboBox>
#include <QDateEdit>

#include <stdexcept>

namespace fb::diaries {

// Throws logic_error when no report book exists yet. Otherwise the selection's launch context gets
// the sort box's text and the from date as dd/MM/yyyy. Any refusal shows its message, but only a
// refusal of the sort option puts the prompt back in the box.
void DiaryTab::launchFooterReport(const QString& report)
{
    reporting::ReportBook* book = reporting::ReportBook::current();
    if (!book)
        throw std::logic_error("the report forms have not been made");
    reporting::LaunchContext context = selection::reportLaunchContext(m_context.selection);
    context.setOption(reporting::SortOption, m_w.sort->currentText());
    context.setOption(reporting::FromOption,
                      m_w.recordsFrom->date().toString(QStringLiteral("dd/MM/yyyy")));
    const reporting::LaunchResult result = book->launch(report, *data::MainDataModule, context);
    if (result.shown)
        return;
    if (result.refusedBy == reporting::SortOption)
        m_w.sort->setEditText(SortByPrompt);
    ui::Dialogs::current().message(result.message);
}

QString DiaryTab::footerSortText() const
{
    // This is the box's current text, so it may be the prompt itself when no sort was chosen.
    return m_w.sort->currentText();
}

} // namespace fb::diaries
