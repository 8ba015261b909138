#include "shell/Composition.h"

#include "platform/ui/Dialogs.h"
#include "reports/GrossMarginChoice.h"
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

    grossMargin =
        std::make_unique<reports::GrossMarginLauncher>(reports::GrossMarginLauncher::Hooks{
            [&chosen = context.selection] { return reports::grossMarginChoiceOf(chosen); },
            [this] { revenue->TabRevenueShow(); }, [this] { expenses->BtnAllExpClick(); },
            [](const QString& text) { ui::Dialogs::current().message(text); }});
}

Tabs::~Tabs()
{
    grossMargin.reset();
    // Last built, first gone.
    while (!m_owned.empty())
        m_owned.pop_back();
}

} // namespace fb::shell
