/*
 * Creates the nine tabs in a fixed order through add, each from the same context and controls. It
 * then builds the gross-margin launcher, whose hooks read the current selection, reload lines
 * through the revenue and expenses tabs and show messages. The report button is wired to that
 * launcher. Destruction drops the launcher first, then the tabs in reverse order of creation.
 */
#include "shell/Composition.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/PageParts.h"
#include "reporting/LaunchContext.h"
#include "selection/ReportLaunchContext.h"
#include "setup/SetupTab.h"

namespace fb::shell {

Tabs::Tabs(const TabContext& context, TabControls& controls, QWidget* parent)
{
    home = add<HomeTab>(context, controls, parent);
    setup = add<setup::SetupTab>(context, controls, parent);
    storedCosts = add<finance::StoredCostsTab>(context, controls, parent);
    sprayDiary = add<diaries::SprayDiaryTab>(context, controls, parent);
    fertDiary = add<diaries::FertDiaryTab>(context, controls, parent);
    revenue = add<finance::RevenueTab>(context, controls, parent);
    expenses = add<finance::ExpensesTab>(context, controls, parent);
    reports = add<reports::ReportsTab>(context, controls, parent);
    analysis = add<finance::AnalysisTab>(context, controls, parent);

    // The gross-margin report reloads the lines through the two finance tabs, as their own
    // show and "All Expenses" do.
    reporting::GrossMarginLauncher::Hooks hooks;
    // The selection is captured by reference, so each launch reads the selection as it is at that
    // moment.
    hooks.context = [&chosen = context.selection] {
        return selection::reportLaunchContext(chosen);
    };
    hooks.loadRevenueLines = [this](const reporting::LaunchContext&) { revenue->TabRevenueShow(); };
    hooks.loadExpenseLines = [this](const reporting::LaunchContext&) {
        expenses->BtnAllExpClick();
    };
    hooks.message = [](const QString& text) { ui::Dialogs::current().message(text); };
    grossMargin = std::make_unique<reporting::GrossMarginLauncher>(std::move(hooks));
    // The reports tab is the connection's context object, so the click handler goes away with that
    // tab.
    ui::onClick(controls.BitBtnReport, reports, [this] { grossMargin->BitBtnReportClick(); });
}

Tabs::~Tabs()
{
    // Released first, because its hooks hold this and call into the revenue and expenses tabs.
    grossMargin.reset();
    // Last built, first gone.
    while (!m_owned.empty())
        m_owned.pop_back();
}

} // namespace fb::shell
