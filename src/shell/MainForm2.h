#pragma once

#include "shell/Composition.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QProgressBar;
class QStatusBar;
class QTabWidget;

namespace fb::ui {
class ClockTimer;
}
namespace fb::selection {
class Selection;
}

namespace fb::shell {

/**
 * The main window: the frame around the tabs (selection bar, page control, menus, status bar),
 * the start-up sequence, and what concerns all tabs at once. Each tab is its own class; the
 * frame reaches every control by its given name through TabControls, so a test can say
 * MainForm2->CBSelectCrop.
 */
class TMainForm2 : public QMainWindow, public TabControls
{
    Q_OBJECT

public:
    explicit TMainForm2(QWidget* parent = nullptr);
    ~TMainForm2() override;

    // --- Frame ---
    QTabWidget* PageControlMain = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QProgressBar* ProgressBarReconnect = nullptr;
    QAction* Reconnect1 = nullptr;
    QAction* RefreshDB = nullptr;
    QAction* DeletedRecords1 = nullptr;
    QAction* BackUpDatabase1 = nullptr;
    QAction* Close1 = nullptr;
    QAction* About1 = nullptr;
    fb::ui::ClockTimer* Timer1 = nullptr;

    selection::Selection& selection() const { return *m_selection; }
    const Tabs& tabs() const { return *m_tabs; }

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
    void RefreshDBClick();
    /** File, Deleted Records...: the window of the deletion records (DeletedRecords.cpp). */
    void DeletedRecords1Click();
    /** File, Back Up Database...: a copy of the open embedded file where the user says. */
    void BackUpDatabase1Click();
    /** After a record was put back: the lists and the visible tab read the database again. */
    void ReloadAfterPutBack();
    void Reconnect1Click();
    void ReloadSelections();

    /** Names of the show handlers run so far, oldest first (what a reload touched). */
    QStringList ShowHandlerRuns;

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
    void connectTabs();
    /** Binds every tab's grids and dataset rules; the data module exists from here on. */
    void bindTabs();
    void unbindTabs();

    /** Start-up's connection string and the connection's login prompt and events. */
    void prepareConnection();
    /** The reserved login, or one without an account: says so and ends the program. */
    bool refusedLogin(const QString& user);
    /** Offers the updater when the database announces another version. */
    void checkVersion();
    void restoreSavedTexts();
    void fillSelectionLists(const std::function<void()>& step);
    void applyConsultantRestrictions();
    void showStartupProgressStep();
    void setStatusUser(const QString& userName);
    void runShowHandlerOf(QWidget* page);
    /** Closes the main window and the start-up window (start-up failures, offline). */
    void closeBoth();
    /** Runs a handler and sends any error it raises to the default error display. */
    void guarded(const std::function<void()>& handler);

    std::unique_ptr<selection::Selection> m_selection;
    std::unique_ptr<Tabs> m_tabs;
    /** The status bar's one simple text; a label, so that no status tip clears it. */
    QLabel* m_statusText = nullptr;
    bool m_closing = false;
    bool m_selectionLoaded = false;
    bool m_started = false;
    bool m_bound = false;
};

/** The one main window of the run; set while it exists. */
extern TMainForm2* MainForm2;

} // namespace fb::shell
