// The Reports tab: launches the gross-margin, summary and history reports.

#include "reports/ReportsTab.h"

#include "data/MainDataModule.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageParts.h"
#include "reporting/ReportBook.h"
#include "reporting/ReportLauncher.h"
#include "reports/ReportsPicture.h"
#include "selection/ReportLaunchContext.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace fb::reports {

namespace {

// The picture is painted once at this size; the label's scaled contents stretch it over the panel.
const QSize PictureSize(720, 480);

} // namespace

ReportsTab::ReportsTab(const shell::TabContext& context, ReportsControls& controls, QWidget* parent)
    : QObject()
    , ui(controls)
    , m_selection(context.selection)
{
    // The widgets are written into the caller's ReportsControls, so code outside the tab can reach
    // each one by its field.
    ui.TabReport = new QWidget(parent);
    ui.TabReport->setObjectName(QStringLiteral("TabReport"));
    auto* pageLayout = new QVBoxLayout(ui.TabReport);

    ui.PanelReport = new QFrame(ui.TabReport);
    ui.PanelReport->setObjectName(QStringLiteral("PanelReport"));
    ui.PanelReport->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ui.PanelReport->setLineWidth(2);
    pageLayout->addWidget(ui.PanelReport);

    auto* panelLayout = new QHBoxLayout(ui.PanelReport);
    panelLayout->setContentsMargins(2, 2, 8, 8);
    ui.ImageReport = new QLabel(ui.PanelReport);
    ui.ImageReport->setObjectName(QStringLiteral("ImageReport"));
    ui.ImageReport->setPixmap(reportsPicture(PictureSize));
    ui.ImageReport->setScaledContents(true);
    // The Ignored policies stop the 720×480 pixmap from setting a minimum size for the panel; with
    // scaled contents, the picture fills whatever space the layout gives it.
    ui.ImageReport->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // Stretch 1 gives all spare width to the picture, while the button column keeps the fixed
    // width of its buttons.
    panelLayout->addWidget(ui.ImageReport, 1);

    auto* buttons = new QVBoxLayout;
    buttons->setContentsMargins(6, 6, 0, 0);
    buttons->setSpacing(6);
    panelLayout->addLayout(buttons);
    // Each button is made by addButton as a child of the panel and appended to the column, so the
    // buttons run top to bottom in the order of these calls.
    const auto stack = [&](const char* name, const char* caption) {
        QPushButton* button = addButton(name, caption);
        buttons->addWidget(button);
        return button;
    };
    ui.BitBtnReport = stack("BitBtnReport", "Furrowbook");
    // The composition root connects BitBtnReport to the gross-margin report's launcher, which
    // reloads the lines through the finance tabs.
    ui.BtnFarmReport = stack("BtnFarmReport", "Farm Report");
    ui.BtnFieldReport = stack("BtnFieldReport", "Field Report");
    ui.BtnOutputReport = stack("BtnOutputReport", "Output Report");
    ui.BtnCropSummary = stack("BtnCropSummary", "Crop Summary");
    ui.BtnBusinessSummary = stack("BtnBusinessSummary", "Bus Summary");
    ui.BtnSeasonOverview = stack("BtnSeasonOverview", "Season Overview");
    // The trailing stretch holds the buttons at the top of the column whatever the panel's height.
    buttons->addStretch(1);

    // BitBtnReport gets no handler here; each of the other six buttons calls the member that names
    // one registered report.
    ui::onClick(ui.BtnFarmReport, this, [this] { BtnFarmReportClick(); });
    ui::onClick(ui.BtnFieldReport, this, [this] { BtnFieldReportClick(); });
    ui::onClick(ui.BtnOutputReport, this, [this] { BtnOutputReportClick(); });
    ui::onClick(ui.BtnCropSummary, this, [this] { BtnCropSummaryClick(); });
    ui::onClick(ui.BtnBusinessSummary, this, [this] { BtnBusinessSummaryClick(); });
    ui::onClick(ui.BtnSeasonOverview, this, [this] { BtnSeasonOverviewClick(); });
}

QPushButton* ReportsTab::addButton(const char* name, const char* caption)
{
    auto* button = new QPushButton(QLatin1String(caption), ui.PanelReport);
    button->setObjectName(QLatin1String(name));
    // Every button has the same fixed 127×33 size, so captions of any length line up in the
    // column.
    button->setFixedSize(ButtonWidth, ButtonHeight);
    QFont font(QStringLiteral("Verdana"));
    font.setBold(true);
    button->setFont(font);
    return button;
}

void ReportsTab::launch(const char* report)
{
    // ReportBook::current() is empty until the report forms have been made, and a launch before
    // then throws.
    reporting::ReportBook* book = reporting::ReportBook::current();
    if (!book)
        throw std::logic_error("the report forms have not been made");
    // The report is found by its registered name and reads the data module, together with a
    // LaunchContext of the selection taken at the moment of the click.
    const reporting::LaunchResult result = book->launch(
        QLatin1String(report), *data::MainDataModule, selection::reportLaunchContext(m_selection));
    // A refused launch carries its reason in message, which is shown in a dialog; a shown report
    // needs nothing more here.
    if (!result.shown)
        ui::Dialogs::current().message(result.message);
}

void ReportsTab::BtnFarmReportClick()
{
    launch("farm-summary");
}

void ReportsTab::BtnFieldReportClick()
{
    // The Field Report button launches the field-history report.
    launch("field-history");
}

void ReportsTab::BtnOutputReportClick()
{
    // The Output Report button launches the output-history report.
    launch("output-history");
}

void ReportsTab::BtnCropSummaryClick()
{
    launch("crop-summary");
}

void ReportsTab::BtnBusinessSummaryClick()
{
    launch("business-summary");
}

void ReportsTab::BtnSeasonOverviewClick()
{
    launch("season-overview");
}

} // namespace fb::reports
