// Tab navigation, the reload of the visible tab, and the File menu's Refresh Data and Reconnect.

#include "data/MainDataModule.h"
#include "platform/ui/IdComboBox.h"
#include "platform/ui/WaitCursor.h"
#include "selection/Selection.h"
#include "shell/MainForm2.h"

#include <QProgressBar>
#include <QTabWidget>

namespace fb::shell {

void TMainForm2::RefreshActiveTab()
{
    runShowHandlerOf(PageControlMain->currentWidget());
}

void TMainForm2::runShowHandlerOf(QWidget* page)
{
    for (TabPage* tab : m_tabs->all()) {
        if (tab->page() == page)
            tab->show();
    }
}

void TMainForm2::RefreshDBClick()
{
    const ui::WaitCursor hourglass;
    RefreshActiveTab();
}

void TMainForm2::Reconnect1Click()
{
    const ui::WaitCursor hourglass;
    try {
        data::MainDataModule->Reconnect(BaseConnectionString);
    } catch (...) {
        setStatusUser(data::MainDataModule->LoginUserName);
        throw;
    }
    setStatusUser(data::MainDataModule->LoginUserName);
    // After a start-up that stopped before the lists showed this user's choice, the lists hold
    // nothing of theirs: the choice saved by the last good run is what comes back.
    if (m_selectionLoaded)
        SaveSelections();
    ReloadSelections();
    RefreshActiveTab();
    ProgressBarReconnect->setValue(ProgressBarReconnect->value() + 10);
    ProgressBarReconnect->setVisible(false);
}

void TMainForm2::ReloadSelections()
{
    if (!data::MainDataModule->FurrowbookConnection->isOpen())
        return;
    ProgressBarReconnect->setValue(0);
    ProgressBarReconnect->setVisible(true);
    m_selectionLoaded = true;
    restoreSavedTexts();
    const auto step = [this] {
        ProgressBarReconnect->setValue(ProgressBarReconnect->value() + 10);
    };
    fillSelectionLists(step);
    step();
}

void TMainForm2::fillSelectionLists(const std::function<void()>& step)
{
    data::TMainDataModule& dm = *data::MainDataModule;
    selection::Selection& chosen = *m_selection;
    const QString user = CurrentUserName();
    for (TabPage* tab : m_tabs->all())
        tab->fillLists();
    step();
    chosen.PopulateSeasons();
    CBSelectSeason->selectByText();
    step();
    chosen.PopulateBusinesses();
    CBSelectBus->selectByText();
    step();
    // Each test reads the saved value afresh; the fillers check the parent lists themselves.
    if (ReadSavedUser() == user && ReadSavedBus() != QLatin1String("BUSINESS")) {
        chosen.PopulateFarms();
        CBSelectFarm->selectByText();
    }
    step();
    if (ReadSavedUser() == user && ReadSavedFarm() != QLatin1String("FARM")) {
        chosen.PopulatePaddocks();
        CBSelectPaddock->selectByText();
    }
    step();
    if (ReadSavedUser() == user && ReadSavedPad() != QLatin1String("FIELD")) {
        chosen.PopulateCrops();
        CBSelectCrop->selectByText();
    }
    step();
    for (TabPage* tab : m_tabs->all())
        tab->selectionLoaded();
    if (dm.GetUserType(user) == QLatin1String("consultant"))
        applyConsultantRestrictions();
    if (!chosen.showsPlaceholder(selection::Selection::Level::Crop))
        chosen.ShowCropArea();
}

void TMainForm2::applyConsultantRestrictions()
{
    for (TabPage* tab : m_tabs->all()) {
        if (tab->visibleToConsultant())
            tab->restrictForConsultant();
        else
            PageControlMain->setTabVisible(PageControlMain->indexOf(tab->page()), false);
    }
}

} // namespace fb::shell
