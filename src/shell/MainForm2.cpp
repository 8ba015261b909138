#include "shell/MainForm2.h"

#include "data/MainDataModule.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/rtl/Clock.h"
#include "platform/ui/ClockTimer.h"
#include "platform/ui/ErrorDisplay.h"
#include "shell/AboutBox.h"
#include "shell/Artwork.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTimeEdit>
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

namespace {

QWidget* addPage(QTabWidget* pages, const char* name, const char* caption)
{
    auto* page = new QWidget(pages);
    page->setObjectName(QLatin1String(name));
    pages->addTab(page, QLatin1String(caption));
    return page;
}

} // namespace

TMainForm2::TMainForm2(QWidget* parent)
    : QMainWindow(parent)
{
    MainForm2 = this;
    setObjectName(QStringLiteral("MainForm2"));
    setWindowTitle(QStringLiteral("Furrowbook"));
    setWindowIcon(QIcon(productPicture(64)));
    resize(803, 574);
    QFont base(QStringLiteral("Verdana"));
    base.setPixelSize(11);
    setFont(base);

    buildFrame();
    buildMenus();
    buildHomeTab();
    buildSetupTabs();
    buildStoredCostsTab();
    buildSprayDiaryTab();
    buildFertDiaryTab();
    buildRevenueTab();
    buildExpensesTab();
    buildReportsTab();
    buildAnalysisTab();
    connectSelectionBar();
    connectTabs();

    Timer1 = new fb::ui::ClockTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1200);
    connect(Timer1, &fb::ui::ClockTimer::timeout, this, [this] { Timer1Timer(); });

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FormCreate();
}

TMainForm2::~TMainForm2()
{
    if (data::MainDataModule) {
        db::Connection& connection = *data::MainDataModule->FurrowbookConnection;
        connection.setLoginHandler({});
        connection.setWillExecuteHandler({});
        connection.setLoginPrompt({});
        for (db::Dataset* dataset :
             {data::MainDataModule->ADODataSetBus, data::MainDataModule->ADODataSetFarm,
              data::MainDataModule->ADODataSetPad, data::MainDataModule->ADODataSetCrop}) {
            dataset->beforePost = {};
            dataset->afterPost = {};
            dataset->afterDelete = {};
            dataset->onNewRecord = {};
            dataset->onPostError = {};
        }
    }
    if (MainForm2 == this)
        MainForm2 = nullptr;
}

void TMainForm2::buildFrame()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    buildSelectionBar();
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

    TabHome = addPage(PageControlMain, "TabHome", " Home Page ");
    TabSetup = addPage(PageControlMain, "TabSetup", " Setup ");
    TabStoredCosts = addPage(PageControlMain, "TabStoredCosts", " Stored Costs ");
    TabSprayDiary = addPage(PageControlMain, "TabSprayDiary", " Spray Diary ");
    TabFertDiary = addPage(PageControlMain, "TabFertDiary", " Fertilizer Diary ");
    TabRevenue = addPage(PageControlMain, "TabRevenue", " Revenue ");
    TabExpenses = addPage(PageControlMain, "TabExpenses", " Expenses ");
    TabReport = addPage(PageControlMain, "TabReport", " Reports ");
    TabSheetAnalysis = addPage(PageControlMain, "TabSheetAnalysis", " Analysis ");

    PageControlSetup = new QTabWidget(TabSetup);
    PageControlSetup->setObjectName(QStringLiteral("PageControlSetup"));
    PageControlSetup->setDocumentMode(true);
    auto* setupLayout = new QVBoxLayout(TabSetup);
    setupLayout->setContentsMargins(4, 4, 4, 4);
    setupLayout->addWidget(PageControlSetup);
    TabBus = addPage(PageControlSetup, "TabBus", " Businesses ");
    TabFarm = addPage(PageControlSetup, "TabFarm", " Farms ");
    TabPaddock = addPage(PageControlSetup, "TabPaddock", " Fields ");
    TabCrop = addPage(PageControlSetup, "TabCrop", " Crops ");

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
    Close1 = file->addAction(QStringLiteral("E&xit"));
    Close1->setObjectName(QStringLiteral("Close1"));
    auto* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Help1"));
    About1 = help->addAction(QStringLiteral("&About..."));
    About1->setObjectName(QStringLiteral("About1"));

    connect(Reconnect1, &QAction::triggered, this,
            [this] { guarded([this] { Reconnect1Click(); }); });
    connect(RefreshDB, &QAction::triggered, this,
            [this] { guarded([this] { RefreshDBClick(); }); });
    connect(Close1, &QAction::triggered, this, [this] { guarded([this] { Close1Click(); }); });
    connect(About1, &QAction::triggered, this, [this] { guarded([this] { About1Click(); }); });
}

void TMainForm2::buildHomeTab()
{
    auto* layout = new QVBoxLayout(TabHome);
    layout->addStretch(1);
    auto* picture = new QLabel(TabHome);
    picture->setObjectName(QStringLiteral("ImageHome"));
    picture->setPixmap(productPicture(128));
    picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(picture);
    auto* name = new QLabel(QStringLiteral("Furrowbook"), TabHome);
    name->setObjectName(QStringLiteral("LabelProductName"));
    QFont big(QStringLiteral("Verdana"));
    big.setPixelSize(24);
    big.setBold(true);
    name->setFont(big);
    name->setAlignment(Qt::AlignCenter);
    layout->addWidget(name);

    LabelDemo = new QLabel(QStringLiteral("DEMO"), TabHome);
    LabelDemo->setObjectName(QStringLiteral("LabelDemo"));
    QFont demo(QStringLiteral("Verdana"));
    demo.setPixelSize(27);
    demo.setBold(true);
    LabelDemo->setFont(demo);
    QPalette maroon = LabelDemo->palette();
    maroon.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00));
    LabelDemo->setPalette(maroon);
    LabelDemo->setAttribute(Qt::WA_TranslucentBackground);
    LabelDemo->setAlignment(Qt::AlignCenter);
    LabelDemo->setVisible(false);
    layout->addWidget(LabelDemo);
    layout->addStretch(2);
}

void TMainForm2::connectTabs()
{
    connect(PageControlMain, &QTabWidget::currentChanged, this, [this](int index) {
        guarded([this, index] { runShowHandlerOf(PageControlMain->widget(index)); });
    });
    connect(PageControlSetup, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControlMain->currentWidget() == TabSetup)
            guarded([this, index] { runShowHandlerOf(PageControlSetup->widget(index)); });
    });
}

void TMainForm2::FormCreate()
{
    const QSignalBlocker mainPages(PageControlMain);
    const QSignalBlocker setupPages(PageControlSetup);
    PageControlMain->setCurrentWidget(TabHome);
    PageControlSetup->setCurrentWidget(TabBus);
    DateTimePickerSC->setDateTime(fb::Clock::now());
}

void TMainForm2::closeEvent(QCloseEvent* event)
{
    if (!m_closing) {
        m_closing = true;
        guarded([this] { FormClose(); });
        Q_EMIT closed();
    }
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
    if (AboutBox) {
        AboutBox->show();
        AboutBox->raise();
    }
}

void TMainForm2::guarded(const std::function<void()>& handler)
{
    fb::ui::runGuarded(handler);
}

void TMainForm2::noteShown(const char* handler)
{
    ShowHandlerRuns.append(QLatin1String(handler));
}

} // namespace fb::shell
