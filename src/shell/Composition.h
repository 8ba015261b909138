#pragma once

// The composition root: the tabs of the main window, in the order of their pages. A new tab is
// its own folder's work plus its line in each of the two lists below.

#include "diaries/FertDiaryTab.h"
#include "diaries/SprayDiaryTab.h"
#include "finance/AnalysisTab.h"
#include "finance/ExpensesTab.h"
#include "finance/RevenueTab.h"
#include "finance/StoredCostsTab.h"
#include "reporting/GrossMarginLauncher.h"
#include "reports/ReportsTab.h"
#include "selection/SelectionControls.h"
#include "setup/SetupControls.h"
#include "shell/HomeTab.h"

#include <QList>

#include <memory>
#include <vector>

namespace fb::setup {
class SetupTab;
}

namespace fb::shell {

/** Every tab's controls, so that the main window reaches each by its given name. */
struct TabControls : selection::SelectionControls,
                     HomeControls,
                     setup::SetupControls,
                     finance::StoredCostsControls,
                     diaries::SprayDiaryTabControls,
                     diaries::FertDiaryTabControls,
                     finance::RevenueControls,
                     finance::ExpensesControls,
                     reports::ReportsControls,
                     finance::AnalysisControls
{};

/** The tabs, built in page order; they live as long as the main window. */
class Tabs
{
public:
    Tabs(const TabContext& context, TabControls& controls, QWidget* parent);
    ~Tabs();
    Tabs(const Tabs&) = delete;
    Tabs& operator=(const Tabs&) = delete;

    /** Every tab in page order. */
    const QList<TabPage*>& all() const { return m_all; }

    HomeTab* home = nullptr;
    setup::SetupTab* setup = nullptr;
    finance::StoredCostsTab* storedCosts = nullptr;
    diaries::SprayDiaryTab* sprayDiary = nullptr;
    diaries::FertDiaryTab* fertDiary = nullptr;
    finance::RevenueTab* revenue = nullptr;
    finance::ExpensesTab* expenses = nullptr;
    reports::ReportsTab* reports = nullptr;
    finance::AnalysisTab* analysis = nullptr;

    /** The gross-margin report's launcher, reloading the lines through the two finance tabs. */
    std::unique_ptr<reporting::GrossMarginLauncher> grossMargin;

private:
    template <typename T> T* add(const TabContext& context, TabControls& controls, QWidget* parent)
    {
        auto tab = std::make_unique<T>(context, controls, parent);
        T* raw = tab.get();
        m_all.append(raw);
        m_owned.push_back(std::move(tab));
        return raw;
    }

    QList<TabPage*> m_all;
    std::vector<std::unique_ptr<TabPage>> m_owned;
};

} // namespace fb::shell
