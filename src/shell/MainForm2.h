#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace fb::ui {
class ClockTimer;
class DbGrid;
class IdComboBox;
class MoneyEdit;
} // namespace fb::ui
namespace fb::db {
class Dataset;
class TransactionGuard;
} // namespace fb::db
namespace fb::setup {
struct CascadeStep;
}

namespace fb::shell {

/**
 * The main window. Its controls and handlers keep the names the rest of the client uses, so a
 * test can say MainForm2->CBSelectCrop. The class is one by name, but its code lives with the
 * subsystem it belongs to: the frame, start-up and navigation in shell/, the selection bar in
 * selection/, each tab in its own folder.
 */
class TMainForm2 : public QMainWindow
{
    Q_OBJECT

public:
    explicit TMainForm2(QWidget* parent = nullptr);
    ~TMainForm2() override;

    // --- Frame (shell) ---
    QTabWidget* PageControlMain = nullptr;
    QWidget* TabHome = nullptr;
    QWidget* TabSetup = nullptr;
    QWidget* TabStoredCosts = nullptr;
    QWidget* TabSprayDiary = nullptr;
    QWidget* TabFertDiary = nullptr;
    QWidget* TabRevenue = nullptr;
    QWidget* TabExpenses = nullptr;
    QWidget* TabReport = nullptr;
    QWidget* TabSheetAnalysis = nullptr;
    QTabWidget* PageControlSetup = nullptr;
    QWidget* TabBus = nullptr;
    QWidget* TabFarm = nullptr;
    QWidget* TabPaddock = nullptr;
    QWidget* TabCrop = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QProgressBar* ProgressBarReconnect = nullptr;
    QAction* Reconnect1 = nullptr;
    QAction* RefreshDB = nullptr;
    QAction* Close1 = nullptr;
    QAction* About1 = nullptr;
    QLabel* LabelDemo = nullptr;
    fb::ui::ClockTimer* Timer1 = nullptr;

    // --- Selection bar (selection) ---
    QWidget* Panel18 = nullptr;
    fb::ui::IdComboBox* CBSelectSeason = nullptr;
    fb::ui::IdComboBox* CBSelectBus = nullptr;
    fb::ui::IdComboBox* CBSelectFarm = nullptr;
    fb::ui::IdComboBox* CBSelectPaddock = nullptr;
    fb::ui::IdComboBox* CBSelectCrop = nullptr;

    // --- Stored Costs tab (finance) ---
    fb::ui::IdComboBox* ComboBoxExpCat = nullptr;
    QPushButton* BitBtnAllCat = nullptr;
    QPushButton* BtnSubmit = nullptr;
    QPushButton* BtnReset = nullptr;
    QDateTimeEdit* DateTimePickerSC = nullptr;

    // --- Expenses tab (finance) ---
    fb::ui::IdComboBox* ComboBoxCatE = nullptr;
    QLabel* LabelCropSizeExp = nullptr;
    fb::ui::MoneyEdit* NumEditExpSubTotal = nullptr;
    fb::ui::MoneyEdit* NumEditCostPerHa = nullptr;

    // --- Revenue tab (finance) ---
    QLabel* LabelCropSizeRev = nullptr;
    fb::ui::MoneyEdit* NumEditRevSubTotal = nullptr;
    fb::ui::MoneyEdit* NumEditRevPerHa = nullptr;

    // --- Analysis tab (finance) ---
    QTableWidget* StringGridSens = nullptr;
    QComboBox* ComboBoxRevName = nullptr;

    // --- Diaries ---
    QLabel* LabelCropSizeSpray = nullptr;
    QLabel* LabelCropSizeFert = nullptr;

    // --- Setup tab (setup) ---
    QLabel* Label33 = nullptr;
    QLabel* Label34 = nullptr;
    QLabel* Label35 = nullptr;
    QLabel* Label36 = nullptr;
    QPushButton* BtnBAppend = nullptr;
    QPushButton* BtnBSubmit = nullptr;
    QPushButton* BtnBDel = nullptr;
    QPushButton* BtnFAppend = nullptr;
    QPushButton* BtnFSubmit = nullptr;
    QPushButton* BtnFDel = nullptr;
    QPushButton* BtnPAppend = nullptr;
    QPushButton* BtnPSubmit = nullptr;
    QPushButton* BtnPDel = nullptr;
    QPushButton* BtnCAppend = nullptr;
    QPushButton* BtnCSubmit = nullptr;
    QPushButton* BtnCDel = nullptr;
    fb::ui::DbGrid* DBGridBus = nullptr;
    fb::ui::DbGrid* DBGridFarm = nullptr;
    fb::ui::DbGrid* DBGridPad = nullptr;
    fb::ui::DbGrid* DBGridCrop = nullptr;
    void BtnBAppendClick();
    void BtnBSubmitClick();
    void BtnBDelClick();
    void DBGridBusKeyDown(int& key, Qt::KeyboardModifiers shift);
    void BtnFAppendClick();
    void BtnFSubmitClick();
    void BtnFDelClick();
    void DBGridFarmKeyDown(int& key, Qt::KeyboardModifiers shift);
    void BtnPAppendClick();
    void BtnPSubmitClick();
    void BtnPDelClick();
    void DBGridPadKeyDown(int& key, Qt::KeyboardModifiers shift);
    void BtnCAppendClick();
    void BtnCSubmitClick();
    void BtnCDelClick();
    void DBGridCropKeyDown(int& key, Qt::KeyboardModifiers shift);
    // Rules of the setup datasets, installed on the data module's datasets.
    void ADODataSetBusBeforePost(fb::db::Dataset& dataset);
    void ADODataSetBusAfterPost(fb::db::Dataset& dataset);
    void ADODataSetBusAfterDelete(fb::db::Dataset& dataset);
    void ADODataSetBusPostError(fb::db::Dataset& dataset);
    void ADODataSetFarmBeforePost(fb::db::Dataset& dataset);
    void ADODataSetFarmAfterPost(fb::db::Dataset& dataset);
    void ADODataSetFarmAfterDelete(fb::db::Dataset& dataset);
    void ADODataSetPadBeforePost(fb::db::Dataset& dataset);
    void ADODataSetPadAfterPost(fb::db::Dataset& dataset);
    void ADODataSetPadAfterDelete(fb::db::Dataset& dataset);
    void ADODataSetCropNewRecord(fb::db::Dataset& dataset);
    void ADODataSetCropBeforePost(fb::db::Dataset& dataset);
    void ADODataSetCropAfterPost(fb::db::Dataset& dataset);
    void ADODataSetCropAfterDelete(fb::db::Dataset& dataset);
    /**
     * Binds the four grids to the data module's data sources and installs the rules above. The
     * data module is created after the window, so start-up does this once it exists.
     */
    void bindSetupData();

    // --- Start-up and shutdown ---
    void FormCreate();
    /** The start-up sequence; run once, before the window first appears. */
    void FormShow();
    void FormClose();
    void Timer1Timer();
    void Close1Click();
    void About1Click();
    /** Runs FormShow and then shows the window, unless start-up ended the program. */
    void StartUp();
    /** True once the window was closed: the program is ending. */
    bool isClosing() const { return m_closing; }

    // --- Connection and login ---
    void FurrowbookConnectionLogin(const QString& userName, const QString& password);
    void FurrowbookConnectionWillExecute();
    void CheckInternetConnection();
    QString CurrentUserName() const;

    // --- Saved selections and navigation ---
    void SaveSelections();
    QString ReadSavedUser();
    QString ReadSavedYear();
    QString ReadSavedBus();
    QString ReadSavedFarm();
    QString ReadSavedPad();
    QString ReadSavedCrop();
    void RefreshActiveTab();
    void TabSetupShow();
    void RefreshDBClick();
    void Reconnect1Click();
    void ReloadSelections();

    // --- Selection bar ---
    void PopulateSeasons();
    void PopulateBusinesses();
    void PopulateFarms();
    void PopulatePaddocks();
    void PopulateCrops();
    void CBSelectSeasonChange();
    void CBSelectBusChange();
    void CBSelectFarmChange();
    void CBSelectPaddockChange();
    void CBSelectCropChange();
    void ResetCropSelection();
    /** Writes the selected crop's area, then " HA", into the four crop-area labels. */
    void ShowCropArea();

    // --- Category lists (Stored Costs, Expenses) ---
    void PopulateCategories();
    void PopulateExpenseCategories();

    // --- Show handlers of the tabs ---
    void TabStoredCostsShow();
    void TabSprayDiaryShow();
    void TabFertDiaryShow();
    void TabRevenueShow();
    void TabExpensesShow();
    void TabSheetAnalysisShow();
    void TabSBusShow();
    void TabSFarmShow();
    void TabSPaddockShow();
    void TabSCropShow();

    /** Names of the show handlers run so far, oldest first (what a reload touched). */
    QStringList ShowHandlerRuns;

    int CropCount = 0;
    QString BaseConnectionString;
    bool SplashTimerElapsed = false;

Q_SIGNALS:
    /** The window closed; the program entry ends the run on it. */
    void closed();
    /** The start-up window is released (start-up finished). */
    void splashReleased();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildFrame();
    void buildMenus();
    void buildHomeTab();
    void buildSelectionBar();
    void buildStoredCostsTab();
    void buildExpensesTab();
    void buildRevenueTab();
    void buildAnalysisTab();
    void buildSprayDiaryTab();
    void buildFertDiaryTab();
    void buildReportsTab();
    void buildSetupTabs();
    // --- Setup tab (setup) ---
    /** The grid keys of a setup page: Return posts (and opens a new row), Delete deletes. */
    void setupGridKeyDown(int& key, fb::db::Dataset& dataset, void (TMainForm2::*newRow)(),
                          void (TMainForm2::*deleteLevel)());
    /** After a post or a grid delete: while connected, refill a level's list, placeholder shown. */
    void refillSetupList(void (TMainForm2::*populate)(), fb::ui::IdComboBox* list,
                         const QString& placeholder);
    /**
     * The checks and both questions before a level delete of the grid's current row (the list's
     * selection checked first when given): the row's id in digits, or nothing when it stops.
     */
    std::optional<QString> setupRowToDelete(fb::ui::IdComboBox* list, const QString& placeholder,
                                            const QString& noSelection, fb::db::Dataset& dataset,
                                            const QString& idField, const QString& lastChance);
    /** The steps that take a level's crops, fields or farms, and empty its selection list. */
    fb::setup::CascadeStep cropsStep(const QString& statement);
    fb::setup::CascadeStep fieldsStep(const QString& statement);
    fb::setup::CascadeStep farmsStep(const QString& statement);
    /**
     * Runs a setup level's delete statements in one transaction, then the page's show handler
     * and the refill of the level's list; false when a statement failed and nothing was deleted.
     */
    bool runSetupCascade(const QList<fb::setup::CascadeStep>& steps, void (TMainForm2::*showTab)(),
                         void (TMainForm2::*refill)());
    /** After a failed cascade: the lists and the tab show again what is stored. */
    void reloadAfterFailedCascade(const QStringList& savedTexts, void (TMainForm2::*showTab)());
    /** Both questions of a level's delete; true only for two Yes answers. */
    static bool confirmSetupDelete(const QString& lastChance);
    void connectSelectionBar();
    void connectTabs();

    void restoreSavedTexts();
    void fillSelectionLists(const std::function<void()>& step);
    void applyConsultantRestrictions();
    void showStartupProgressStep();
    void noteShown(const char* handler);
    void setStatusUser(const QString& userName);
    void runShowHandlerOf(QWidget* page);
    void setCropAreaLabels(const QString& text);
    /** Closes the main window and the start-up window (start-up failures, offline). */
    void closeBoth();
    /** Runs a handler and sends any error it raises to the default error display. */
    void guarded(const std::function<void()>& handler);

    /** The status bar's one simple text; a label, so that no status tip clears it. */
    QLabel* m_statusText = nullptr;
    bool m_closing = false;
    bool m_selectionLoaded = false;
    bool m_started = false;
    /** A new business and its account link are stored together or not at all. */
    std::unique_ptr<fb::db::TransactionGuard> m_businessInsert;
    /** Counts the level deletes that ran, so a grid key knows whether its row went. */
    int m_setupCascades = 0;
};

/** The one main window of the run; set while it exists. */
extern TMainForm2* MainForm2;

} // namespace fb::shell
