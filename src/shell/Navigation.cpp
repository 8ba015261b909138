// Tab navigation, the reload of the visible tab, and the File menu's Refresh Data and Reconnect.

#include "data/MainDataModule.h"
#include "platform/ui/IdComboBox.h"
#include "platform/ui/WaitCursor.h"
#include "shell/MainForm2.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

namespace fb::shell {

void TMainForm2::RefreshActiveTab()
{
    const QString caption = PageControlMain->tabText(PageControlMain->currentIndex());
    if (caption == QLatin1String(" Expenses "))
        TabExpensesShow();
    else if (caption == QLatin1String(" Revenue "))
        TabRevenueShow();
    else if (caption == QLatin1String(" Stored Costs "))
        TabStoredCostsShow();
    else if (caption == QLatin1String(" Analysis "))
        TabSheetAnalysisShow();
    else if (caption == QLatin1String(" Spray Diary "))
        TabSprayDiaryShow();
    else if (caption == QLatin1String(" Fertilizer Diary "))
        TabFertDiaryShow();
    else if (caption == QLatin1String(" Setup ")) {
        const QString inner = PageControlSetup->tabText(PageControlSetup->currentIndex());
        if (inner == QLatin1String(" Businesses "))
            TabSBusShow();
        else if (inner == QLatin1String(" Farms "))
            TabSFarmShow();
        else if (inner == QLatin1String(" Fields "))
            TabSPaddockShow();
        else if (inner == QLatin1String(" Crops "))
            TabSCropShow();
    }
    // The Home Page and Reports load nothing.
}

void TMainForm2::runShowHandlerOf(QWidget* page)
{
    if (page == TabSetup)
        TabSetupShow();
    else if (page == TabStoredCosts)
        TabStoredCostsShow();
    else if (page == TabSprayDiary)
        TabSprayDiaryShow();
    else if (page == TabFertDiary)
        TabFertDiaryShow();
    else if (page == TabRevenue)
        TabRevenueShow();
    else if (page == TabExpenses)
        TabExpensesShow();
    else if (page == TabSheetAnalysis)
        TabSheetAnalysisShow();
    else if (page == TabBus)
        TabSBusShow();
    else if (page == TabFarm)
        TabSFarmShow();
    else if (page == TabPaddock)
        TabSPaddockShow();
    else if (page == TabCrop)
        TabSCropShow();
}

void TMainForm2::TabSetupShow()
{
    // The inner page's own handler loads the data.
    runShowHandlerOf(PageControlSetup->currentWidget());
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
    const QString user = CurrentUserName();
    PopulateCategories();
    PopulateExpenseCategories();
    step();
    PopulateSeasons();
    CBSelectSeason->selectByText();
    step();
    PopulateBusinesses();
    CBSelectBus->selectByText();
    step();
    // Each test reads the saved value afresh; the fillers check the parent lists themselves.
    if (ReadSavedUser() == user && ReadSavedBus() != QLatin1String("BUSINESS")) {
        PopulateFarms();
        CBSelectFarm->selectByText();
    }
    step();
    if (ReadSavedUser() == user && ReadSavedFarm() != QLatin1String("FARM")) {
        PopulatePaddocks();
        CBSelectPaddock->selectByText();
    }
    step();
    if (ReadSavedUser() == user && ReadSavedPad() != QLatin1String("FIELD")) {
        PopulateCrops();
        CBSelectCrop->selectByText();
    }
    step();
    dm.ADOTableStoredCosts->close();
    BtnReset->setEnabled(false);
    BtnSubmit->setEnabled(false);
    if (dm.GetUserType(user) == QLatin1String("consultant"))
        applyConsultantRestrictions();
    if (CBSelectCrop->currentText() != QLatin1String("CROP"))
        ShowCropArea();
}

void TMainForm2::applyConsultantRestrictions()
{
    ComboBoxExpCat->selectIndexSilently(3);
    ComboBoxExpCat->setEnabled(false);
    BitBtnAllCat->setEnabled(false);
    for (QWidget* page : {TabExpenses, TabRevenue, TabReport, TabSheetAnalysis})
        PageControlMain->setTabVisible(PageControlMain->indexOf(page), false);
}

} // namespace fb::shell
