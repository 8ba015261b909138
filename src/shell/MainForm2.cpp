/*
 * Builds the main window's frame in a fixed order: first the selection bar, then the tab control
 * and the tabs created into it, then the status bar, then the menus and the tab-change handler.
 * Because the window itself is TabControls, the Selection and Tabs constructors fill its named
 * widget pointers, and later steps such as FormCreate depend on them. The selection and the tabs
 * are owned by unique pointers and released before the widgets in the destructor. Each menu action
 * and tab change goes through guarded, so errors reach the error display.
 */
#include "shell/MainForm2.h"

#include "data/MainDataModule.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/ui/ClockTimer.h"
#include "platform/ui/ErrorDisplay.h"
#include "selection/Selection.h"
#include "setup/BusinessesTab.h"
#include "setup/SetupTab.h"
#include "shell/AboutBox.h"
#include "shell/Artwork.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace fb::shell {

TMainForm2* MainForm2 = nullptr;

TMainForm2::TMainForm2(QWidget* parent)
    : QMainWindow(parent)
{
    // The global is set first, so code run from the constructors below can already reach this
    // window.
    MainForm2 = this;
    setObjectName(QStringLiteral("MainForm2"));
    setWindowTitle(QStringLiteral("Furrowbook"));
    setWindowIcon(QIcon(productPicture(64)));
    resize(803, 574);
    QFont base(QStringLiteral("Verdana"));
    base.setPixelSize(11);
    setFont(base);

    // This order matters: buildFrame creates PageControlMain and the tabs, which connectTabs and
    // FormCreate then use.
    buildFrame();
    buildMenus();
    connectTabs();

    Timer1 = new fb::ui::ClockTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The timer is only built and wired here, at a 1200 ms interval; nothing in this file starts
    // it.
    Timer1->setInterval(1200);
    connect(Timer1, &fb::ui::ClockTimer::timeout, this, [this] { Timer1Timer(); });

    // The window is centred on the primary screen's available area when there is one; otherwise it
    // keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FormCreate();
}

TMainForm2::~TMainForm2()
{
    // The connection's handlers point back into this window, so they are cleared before it goes,
    // to stop later connection events from calling into a destroyed form.
    if (data::MainDataModule) {
        db::Connection& connection = *data::MainDataModule->FurrowbookConnection;
        connection.setLoginHandler({});
        connection.setWillExecuteHandler({});
        connection.setLoginPrompt({});
        unbindTabs();
    }
    // The tabs and the selection go before the widgets they are connected to.
    m_tabs.reset();
    m_selection.reset();
    // The global is cleared only if it still names this window.
    if (MainForm2 == this)
        MainForm2 = nullptr;
}

void TMainForm2::buildFrame()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The Selection fills Panel18 and the other selection controls through *this, so it must come
    // before Panel18 is added.
    m_selection = std::make_unique<selection::Selection>(*this, central);
    layout->addWidget(Panel18);

    PageControlMain = new QTabWidget(central);
    PageControlMain->setObjectName(QStringLiteral("PageControlMain"));
    QFont tabs(QStringLiteral("Verdana"));
    tabs.setPixelSize(12);
    tabs.setBold(true);
    PageControlMain->tabBar()->setFont(tabs);
    QPalette black = PageControlMain->tabBar()->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    black.setColor(QPalette::ButtonText, Qt::black);
    PageControlMain->tabBar()->setPalette(black);
    PageControlMain->setDocumentMode(true);
    // Nine captions must fit the window's 803 pixels without scroll arrows.
    PageControlMain->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 5px 4px; }"));
    PageControlMain->tabBar()->setExpanding(false);
    layout->addWidget(PageControlMain, 1);

    // Every tab gets the same context: the selection, the list that records show-handler runs, and
    // a 160-pixel picture.
    const TabContext context{*m_selection, ShowHandlerRuns, productPicture(160)};
    m_tabs = std::make_unique<Tabs>(context, *this, PageControlMain);
    // Pages are added in the order of Tabs::all, so a page's index matches its position there.
    for (TabPage* tab : m_tabs->all())
        PageControlMain->addTab(tab->page(), tab->caption());
    // These callbacks let the selection bar reload the visible tab or open the businesses page
    // without knowing the tabs.
    m_selection->refreshActiveTab = [this] { RefreshActiveTab(); };
    m_selection->showBusinesses = [this] { m_tabs->setup->businesses().TabSBusShow(); };

    setCentralWidget(central);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(17);
    StatusBar1->setSizeGripEnabled(false);
    setStatusBar(StatusBar1);
    // Permanent, so that the empty status tip of a hovered menu item does not hide it.
    m_statusText = new QLabel(StatusBar1);
    m_statusText->setObjectName(QStringLiteral("StatusText"));
    m_statusText->setTextFormat(Qt::PlainText);
    StatusBar1->addPermanentWidget(m_statusText, 1);

    ProgressBarReconnect = new QProgressBar(StatusBar1);
    ProgressBarReconnect->setObjectName(QStringLiteral("ProgressBarReconnect"));
    // The range 0 to 70 matches seven steps of 10 in ReloadSelections: six in fillSelectionLists
    // and one more after it.
    ProgressBarReconnect->setRange(0, 70);
    ProgressBarReconnect->setValue(0);
    ProgressBarReconnect->setTextVisible(false);
    ProgressBarReconnect->setFixedSize(150, 13);
    StatusBar1->addPermanentWidget(ProgressBarReconnect);
    ProgressBarReconnect->setVisible(false);
}

void TMainForm2::buildMenus()
{
    auto* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    Reconnect1 = file->addAction(QStringLiteral("&Reconnect"));
    Reconnect1->setObjectName(QStringLiteral("Reconnect1"));
    RefreshDB = file->addAction(QStringLiteral("Refresh &Data"));
    RefreshDB->setObjectName(QStringLiteral("RefreshDB"));
    file->addSeparator();
    DeletedRecords1 = file->addAction(QStringLiteral("De&leted Records..."));
    DeletedRecords1->setObjectName(QStringLiteral("DeletedRecords1"));
    BackUpDatabase1 = file->addAction(QStringLiteral("&Back Up Database..."));
    BackUpDatabase1->setObjectName(QStringLiteral("BackUpDatabase1"));
    // Only a file can be copied from here; a server's database is the server's to back up.
    BackUpDatabase1->setVisible(false);
    file->addSeparator();
    Close1 = file->addAction(QStringLiteral("E&xit"));
    Close1->setObjectName(QStringLiteral("Close1"));
    auto* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Help1"));
    About1 = help->addAction(QStringLiteral("&About..."));
    About1->setObjectName(QStringLiteral("About1"));

    // Each action runs through guarded, so an exception from a menu command is shown rather than
    // escaping Qt's event loop.
    connect(Reconnect1, &QAction::triggered, this,
            [this] { guarded([this] { Reconnect1Click(); }); });
    connect(RefreshDB, &QAction::triggered, this,
            [this] { guarded([this] { RefreshDBClick(); }); });
    connect(DeletedRecords1, &QAction::triggered, this,
            [this] { guarded([this] { DeletedRecords1Click(); }); });
    connect(BackUpDatabase1, &QAction::triggered, this,
            [this] { guarded([this] { BackUpDatabase1Click(); }); });
    connect(Close1, &QAction::triggered, this, [this] { guarded([this] { Close1Click(); }); });
    connect(About1, &QAction::triggered, this, [this] { guarded([this] { About1Click(); }); });
}

void TMainForm2::connectTabs()
{
    connect(PageControlMain, &QTabWidget::currentChanged, this, [this](int index) {
        // An index of -1 gives a null widget, which matches no tab, so no show handler runs.
        guarded([this, index] { runShowHandlerOf(PageControlMain->widget(index)); });
    });
}

void TMainForm2::bindTabs()
{
    // The m_bound flag makes binding and unbinding safe to call twice: only the first call after a
    // change runs every tab's bind or unbind.
    if (m_bound)
        return;
    m_bound = true;
    for (TabPage* tab : m_tabs->all())
        tab->bind();
}

void TMainForm2::unbindTabs()
{
    if (!m_bound)
        return;
    m_bound = false;
    for (TabPage* tab : m_tabs->all())
        tab->unbind();
}

void TMainForm2::FormCreate()
{
    // Signals are blocked so that choosing the first pages here does not run the Home page's show
    // handler before start-up.
    const QSignalBlocker mainPages(PageControlMain);
    const QSignalBlocker setupPages(PageControlSetup);
    PageControlMain->setCurrentWidget(TabHome);
    PageControlSetup->setCurrentWidget(TabBus);
}

void TMainForm2::closeEvent(QCloseEvent* event)
{
    // The m_closing flag ensures the selections are saved and closed is emitted only once, even if
    // close events repeat.
    if (!m_closing) {
        m_closing = true;
        guarded([this] { FormClose(); });
        Q_EMIT closed();
    }
    // The event is always accepted, so nothing here can cancel the close.
    event->accept();
}

void TMainForm2::FormClose()
{
    // A start-up that ended before the lists were filled (failed login, "sa", the updater, no
    // internet) would overwrite the last good selection with the initial texts; keep it instead.
    if (m_selectionLoaded)
        SaveSelections();
}

void TMainForm2::Close1Click()
{
    close();
}

void TMainForm2::About1Click()
{
    // When AboutBox is null, the click does nothing.
    if (AboutBox) {
        AboutBox->show();
        AboutBox->raise();
    }
}

void TMainForm2::guarded(const std::function<void()>& handler)
{
    fb::ui::runGuarded(handler);
}

} // namespace fb::shell
