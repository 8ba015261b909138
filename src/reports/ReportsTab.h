#pragma once

#include "shell/TabPage.h"

#include <QObject>

class QFrame;
class QLabel;
class QPushButton;

namespace fb::selection {
class Selection;
}

namespace fb::reports {

struct ReportsControls
{
    QWidget* TabReport = nullptr;
    QFrame* PanelReport = nullptr;
    QLabel* ImageReport = nullptr;
    QPushButton* BitBtnReport = nullptr;
    QPushButton* BtnFarmReport = nullptr;
    QPushButton* BtnFieldReport = nullptr;
    QPushButton* BtnOutputReport = nullptr;
    QPushButton* BtnCropSummary = nullptr;
    QPushButton* BtnBusinessSummary = nullptr;
    QPushButton* BtnSeasonOverview = nullptr;
};

/** The Reports tab: a picture and the buttons that launch the printed reports. */
class ReportsTab : public QObject, public shell::TabPage
{
    Q_OBJECT

public:
    static constexpr int ButtonWidth = 127;
    static constexpr int ButtonHeight = 33;

    ReportsTab(const shell::TabContext& context, ReportsControls& controls, QWidget* parent);

    QWidget* page() const override { return ui.TabReport; }
    QString caption() const override { return QStringLiteral(" Reports "); }
    /** The reports read their data when launched; showing the tab loads nothing. */
    void show() override {}
    bool visibleToConsultant() const override { return false; }

    void BtnFarmReportClick();
    void BtnFieldReportClick();
    void BtnOutputReportClick();
    void BtnCropSummaryClick();
    void BtnBusinessSummaryClick();
    void BtnSeasonOverviewClick();

private:
    QPushButton* addButton(const char* name, const char* caption);
    /** Launches a registered report for the selection; a refusal's message is shown. */
    void launch(const char* report);

    ReportsControls& ui;
    selection::Selection& m_selection;
};

} // namespace fb::reports
