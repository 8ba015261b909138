#pragma once

#include "shell/TabPage.h"

#include <QObject>

class QComboBox;
class QTableWidget;

namespace fb::finance {

struct AnalysisControls
{
    QWidget* TabSheetAnalysis = nullptr;
    QTableWidget* StringGridSens = nullptr;
    QComboBox* ComboBoxRevName = nullptr;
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

private:
    /** After a change of context: the table and the name list of the old crop go. */
    void clearTable();

    shell::TabContext m_context;
    AnalysisControls& ui;
};

} // namespace fb::finance
