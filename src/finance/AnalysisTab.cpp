// The Analysis tab: the gross margin per hectare over steps of price and yield.

#include "finance/AnalysisTab.h"

#include "platform/ui/PageParts.h"
#include "selection/Selection.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace fb::finance {

AnalysisTab::AnalysisTab(const shell::TabContext& context, AnalysisControls& controls,
                         QWidget* parent)
    : QObject()
    , m_context(context)
    , ui(controls)
{
    ui.TabSheetAnalysis = new QWidget(parent);
    QWidget* page = ui.TabSheetAnalysis;
    page->setObjectName(QStringLiteral("TabSheetAnalysis"));
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    top->addWidget(ui::makeTabTitle(page, "Analysis"));
    top->addStretch(1);
    ui.ComboBoxRevName = new QComboBox(page);
    ui.ComboBoxRevName->setObjectName(QStringLiteral("ComboBoxRevName"));
    ui.ComboBoxRevName->setEditable(true);
    ui.ComboBoxRevName->setMinimumWidth(220);
    ui.ComboBoxRevName->setEditText(QStringLiteral("Select a Revenue Name..."));
    top->addWidget(ui.ComboBoxRevName);
    layout->addLayout(top);

    ui.StringGridSens = new QTableWidget(7, 7, page);
    ui.StringGridSens->setObjectName(QStringLiteral("StringGridSens"));
    ui.StringGridSens->horizontalHeader()->setVisible(false);
    ui.StringGridSens->verticalHeader()->setVisible(false);
    for (int row = 0; row < ui.StringGridSens->rowCount(); ++row)
        for (int column = 0; column < ui.StringGridSens->columnCount(); ++column)
            ui.StringGridSens->setItem(row, column, new QTableWidgetItem);
    layout->addWidget(ui.StringGridSens, 1);

    connect(&context.selection, &selection::Selection::resetFinished, this,
            &AnalysisTab::clearTable);
}

void AnalysisTab::clearTable()
{
    QTableWidget& grid = *ui.StringGridSens;
    for (int row = 0; row < grid.rowCount(); ++row) {
        for (int column = 0; column < 6 && column < grid.columnCount(); ++column) {
            if (QTableWidgetItem* cell = grid.item(row, column))
                cell->setText(QString());
        }
    }
    ui.ComboBoxRevName->clear();
    ui.ComboBoxRevName->setEditText(QStringLiteral("Select a Revenue Name..."));
}

void AnalysisTab::TabSheetAnalysisShow()
{
    m_context.noteShown("TabSheetAnalysisShow");
}

} // namespace fb::finance
