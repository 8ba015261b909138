/*
 * Operates the main form's selection bar, tabs, grids and buttons as a user of the window would,
 * so that records are stored through the form's own handlers. Each helper fails loudly by
 * throwing: a disabled button, a missing grid field or a missing list item raises
 * std::runtime_error that names the control. Every poster holds a reference to one form, which has
 * to outlive it.
 */
#include "support/ClientPoster.h"

#include "platform/ui/DbGrid.h"
#include "platform/ui/IdComboBox.h"
#include "shell/MainForm2.h"

#include <QAbstractItemView>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <stdexcept>

namespace fb::test {

namespace {

void click(QPushButton* button)
{
    // A click on a disabled widget is not delivered, so a missing record would otherwise pass
    // unnoticed; throwing names the button instead.
    if (!button->isEnabled())
        throw std::runtime_error("the button " + button->objectName().toStdString() +
                                 " is disabled");
    QTest::mouseClick(button, Qt::LeftButton);
}

/** Types into a field's cell; the text goes in when the cell is left or the row stored. */
void type(ui::DbGrid* grid, const QString& field, const QString& text)
{
    // The typed keys go into whichever cell is selected, so a missing field has to stop here
    // rather than type into the wrong column.
    if (!grid->setSelectedField(field))
        throw std::runtime_error("no cell " + field.toStdString());
    QTest::keyClicks(grid, text);
}

} // namespace

ClientPoster::ClientPoster(shell::TMainForm2& form)
    : m_form(form)
{}

void ClientPoster::pick(QComboBox* list, const QString& text)
{
    // MatchFixedString matches the whole text without regard to case, so "kellys" finds "Kellys".
    const int index = list->findText(text, Qt::MatchFixedString);
    if (index < 0)
        throw std::runtime_error("no item " + text.toStdString() + " in " +
                                 list->objectName().toStdString());
    // Going through the popup's view and Return makes the choice arrive the way a user's would,
    // rather than by setting the list's index directly.
    list->showPopup();
    QAbstractItemView* view = list->view();
    view->setCurrentIndex(view->model()->index(index, list->modelColumn(), view->rootIndex()));
    QTest::keyClick(view, Qt::Key_Return);
}

void ClientPoster::choose(const QString& business, const QString& farm, const QString& field)
{
    // The business is picked only when none is selected yet, so repeated calls do not pick it
    // again.
    if (!m_form.CBSelectBus->hasSelectedItem())
        pick(m_form.CBSelectBus, business);
    pick(m_form.CBSelectFarm, farm);
    pick(m_form.CBSelectPaddock, field);
}

void ClientPoster::show(QWidget* page)
{
    if (m_form.PageControlMain->currentWidget() != page)
        m_form.PageControlMain->setCurrentWidget(page);
}

void ClientPoster::postExpenseLine(const QString& category, const QString& name)
{
    show(m_form.TabExpenses);
    // A list already showing the category is not picked again.
    if (m_form.ComboBoxCatE->currentText() != category)
        pick(m_form.ComboBoxCatE, category);
    click(m_form.BtnNewExp);
    type(m_form.DBGridExp, QStringLiteral("ExpName"), name);
    type(m_form.DBGridExp, QStringLiteral("UnitCost"), QStringLiteral("2"));
    type(m_form.DBGridExp, QStringLiteral("ExpQuantity"), QStringLiteral("1"));
    type(m_form.DBGridExp, QStringLiteral("ExpPadSize"), QStringLiteral("1"));
    click(m_form.BtnESubmit);
}

void ClientPoster::typeFertRow(const QString& name)
{
    show(m_form.TabFertDiary);
    click(m_form.BtnFertEntry);
    type(m_form.DBGridFert, QStringLiteral("FertName"), name);
    type(m_form.DBGridFert, QStringLiteral("FertRate"), QStringLiteral("3"));
    type(m_form.DBGridFert, QStringLiteral("UnitCost"), QStringLiteral("2.5"));
}

void ClientPoster::enterFertRow()
{
    click(m_form.BtnFEnter);
}

void ClientPoster::postFertRow(const QString& name)
{
    typeFertRow(name);
    enterFertRow();
}

} // namespace fb::test
