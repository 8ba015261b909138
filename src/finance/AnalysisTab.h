#pragma once

#include "shell/TabPage.h"

#include <QObject>
#include <QString>

#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QTableWidget;

namespace fb::preview {
class ChartView;
}

namespace fb::finance {

struct AnalysisControls
{
    QWidget* TabSheetAnalysis = nullptr;
    QTableWidget* StringGridSens = nullptr;
    QComboBox* ComboBoxRevName = nullptr;
    QComboBox* CBPercentUC = nullptr;
    QComboBox* CBPercentYield = nullptr;
    /** Why the table is empty when it cannot be built; empty otherwise. */
    QLabel* LabelSensStatus = nullptr;
    /** Gross margin, break-even yield and break-even price at the recorded figures. */
    QLabel* LabelSensMargin = nullptr;
    QLabel* LabelSensBreakEvenYield = nullptr;
    QLabel* LabelSensBreakEvenPrice = nullptr;
    /** The table as a chart; empty, with the table's reason, when the table is. */
    preview::ChartView* ChartSens = nullptr;
};

/** The Analysis tab: the gross margin per hectare over steps of price and yield. */
class AnalysisTab : public QObject, public shell::TabPage
{
    Q_OBJECT

public:
    AnalysisTab(const shell::TabContext& context, AnalysisControls& controls, QWidget* parent);

    QWidget* page() const override { return ui.TabSheetAnalysis; }
    QString caption() const override { return QStringLiteral(" Analysis "); }
    void show() override { TabSheetAnalysisShow(); }
    bool visibleToConsultant() const override { return false; }

    void TabSheetAnalysisShow();
    void ComboBoxRevNameChange();
    void CBPercentUCChange();
    void CBPercentYieldChange();

private:
    struct FieldSeason
    {
        int field = 0;
        int season = 0;
    };
    /** The chosen field and season, or nothing after saying which of them is wanted. */
    std::optional<FieldSeason> chosenFieldAndSeason() const;
    void PopulateRevenueNames();
    void BuildSensitivityGrid();
    void RefreshSensitivity();

    /** After a change of context: the table and the name list of the old crop go. */
    void clearTable();
    void clearCells();
    void showNotes(const std::array<QString, 3>& notes);
    /** Empties the table and says why it could not be built. */
    void refuse(const QString& reason);

    shell::TabContext m_context;
    AnalysisControls& ui;
};

} // namespace fb::finance
