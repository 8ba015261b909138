#pragma once

#include "shell/TabPage.h"

#include <QObject>

class QLabel;
class QPushButton;

namespace fb::db {
class Dataset;
}
namespace fb::ui {
class DbGrid;
class MoneyEdit;
} // namespace fb::ui

namespace fb::finance {

struct RevenueFigures;

struct RevenueControls
{
    QWidget* TabRevenue = nullptr;
    QLabel* LabelCropSizeRev = nullptr;
    QPushButton* BtnRSubmit = nullptr;
    QPushButton* BtnRDel = nullptr;
    QPushButton* BtnNewRev = nullptr;
    ui::DbGrid* DBGridRev = nullptr;
    ui::MoneyEdit* NumEditRevSubTotal = nullptr;
    ui::MoneyEdit* NumEditRevPerHa = nullptr;
};

/**
 * The Revenue tab: the revenue lines of the selected crop, each with its quantity, revenue and
 * revenue per hectare, and below them the crop's total revenue and revenue per hectare of the
 * crop's own area. The totals always sum what is stored for the lines the grid shows.
 */
class RevenueTab : public QObject, public shell::TabPage
{
    Q_OBJECT

public:
    RevenueTab(const shell::TabContext& context, RevenueControls& controls, QWidget* parent);

    QWidget* page() const override { return ui.TabRevenue; }
    QString caption() const override { return QStringLiteral(" Revenue "); }
    void show() override { TabRevenueShow(); }
    void bind() override;
    void unbind() override;
    bool visibleToConsultant() const override { return false; }

    void TabRevenueShow();
    void BtnNewRevClick();
    void BtnRSubmitClick();
    void BtnRDelClick();
    void DBGridRevKeyDown(int& key, Qt::KeyboardModifiers shift);
    /** Both total boxes from the database, for the crop whose lines are loaded. */
    void ShowRevenueTotals();

    // The rules of ADODataSetRev (RevenueTabRules.cpp).
    void ADODataSetRevNewRecord(db::Dataset& dataset);
    void ADODataSetRevCalcFields(db::Dataset& dataset);
    void ADODataSetRevBeforePost(db::Dataset& dataset);
    void ADODataSetRevAfterPost(db::Dataset& dataset);
    void ADODataSetRevAfterDelete(db::Dataset& dataset);

private:
    void buildPage(QWidget* parent);
    void addColumns();
    void zeroTotals();
    /**
     * Refuses, naming the line, a line whose figures the database cannot hold: an amount
     * beyond money, one its money columns would not keep exactly, or a crop total beyond money.
     */
    void refuseWhatCannotBeStored(db::Dataset& dataset, const RevenueFigures& figures);

    shell::TabContext m_context;
    RevenueControls& ui;
};

} // namespace fb::finance
