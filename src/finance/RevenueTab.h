#pragma once

#include "shell/TabPage.h"

#include <QObject>

class QLabel;

namespace fb::ui {
class MoneyEdit;
}

namespace fb::finance {

struct RevenueControls
{
    QWidget* TabRevenue = nullptr;
    QLabel* LabelCropSizeRev = nullptr;
    ui::MoneyEdit* NumEditRevSubTotal = nullptr;
    ui::MoneyEdit* NumEditRevPerHa = nullptr;
};

/** The Revenue tab: the revenue lines of the selected crop with their totals. */
class RevenueTab : public QObject, public shell::TabPage
{
    Q_OBJECT

public:
    RevenueTab(const shell::TabContext& context, RevenueControls& controls, QWidget* parent);

    QWidget* page() const override { return ui.TabRevenue; }
    QString caption() const override { return QStringLiteral(" Revenue "); }
    void show() override { TabRevenueShow(); }
    bool visibleToConsultant() const override { return false; }

    void TabRevenueShow();

private:
    /** A change of context: the old crop's lines and totals go. */
    void clearForNewContext();

    shell::TabContext m_context;
    RevenueControls& ui;
};

} // namespace fb::finance
