// The Analysis tab: the gross margin per hectare over steps of price and yield.

#include "shell/MainForm2.h"
#include "shell/TabParts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace fb::shell {

void TMainForm2::buildAnalysisTab()
{
    auto* layout = new QVBoxLayout(TabSheetAnalysis);
    auto* top = new QHBoxLayout;
    top->addWidget(makeTabTitle(TabSheetAnalysis, "Analysis"));
    top->addStretch(1);
    ComboBoxRevName = new QComboBox(TabSheetAnalysis);
    ComboBoxRevName->setObjectName(QStringLiteral("ComboBoxRevName"));
    ComboBoxRevName->setEditable(true);
    ComboBoxRevName->setMinimumWidth(220);
    ComboBoxRevName->setEditText(QStringLiteral("Select a Revenue Name..."));
    top->addWidget(ComboBoxRevName);
    layout->addLayout(top);

    StringGridSens = new QTableWidget(7, 7, TabSheetAnalysis);
    StringGridSens->setObjectName(QStringLiteral("StringGridSens"));
    StringGridSens->horizontalHeader()->setVisible(false);
    StringGridSens->verticalHeader()->setVisible(false);
    for (int row = 0; row < StringGridSens->rowCount(); ++row)
        for (int column = 0; column < StringGridSens->columnCount(); ++column)
            StringGridSens->setItem(row, column, new QTableWidgetItem);
    layout->addWidget(StringGridSens, 1);
}

void TMainForm2::TabSheetAnalysisShow()
{
    noteShown("TabSheetAnalysisShow");
}

} // namespace fb::shell
