/*
 * Sets up a test base over the main window fixture for the trial account's demonstration data.
 * SetUp pins the clock to a fixed moment before the account starts, so anything computed at
 * startup sees that date; it then shows the form and makes it the active window. The helpers drive
 * the selection bar, buttons and grid cells through simulated mouse and key events. forget()
 * clears the log and the list of shown dialogs, so later checks see only what the next action
 * caused.
 */
#pragma once

#include "data/MainDataModule.h"
#include "platform/rtl/Clock.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/IdComboBox.h"
#include "platform/ui/MoneyEdit.h"
#include "selection/Selection.h"
#include "shell/MainForm2.h"
#include "support/MainWindowFixture.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

namespace fb {
// Lets GoogleTest print Money values readably in failure messages; it is found by
// argument-dependent lookup in namespace fb.
inline void PrintTo(const Money& value, std::ostream* os)
{
    *os << value.toGeneralString().toStdString();
}
} // namespace fb

namespace fb::test {

/** The trial account's demonstration data with the window active; today is 4 May 2008. */
class FinanceFixture : public MainWindowFixture
{
protected:
    using Kind = ScriptedDialogs::Kind;

    static QDateTime now() { return QDateTime(QDate(2008, 5, 4), QTime(10, 30)); }

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Must come before start(), or values computed at startup would use the real date.
        Clock::setNow([] { return now(); });
        start();
        form().show();
        QApplication::setActiveWindow(&form());
    }
    // Subclasses override this to start the window some other way.
    virtual void start() { startAsTrial(); }

    shell::TMainForm2& f() const { return form(); }
    db::Dataset& lines() const { return *dm().ADODataSetCDExp; }
    db::Table& priceList() const { return *dm().ADOTableStoredCosts; }

    void forget()
    {
        clearLog();
        dialogs.clearShown();
    }
    void showTab(QWidget* page)
    {
        f().PageControlMain->setCurrentWidget(page);
        // Clears afterwards so the tab change's own queries and dialogs don't count toward the
        // next check.
        forget();
    }

    /** Chooses down the selection bar; a field with one crop chooses it by itself. */
    void choose(const QString& farm, const QString& field, const QString& crop = QString(),
                const QString& season = QString())
    {
        if (!season.isEmpty())
            userPicks(f().CBSelectSeason, season);
        // The business is picked only when none is selected yet, so a later call keeps the current
        // one.
        if (!f().CBSelectBus->hasSelectedItem())
            userPicks(f().CBSelectBus, QStringLiteral("Riverbend Grains"));
        userPicks(f().CBSelectFarm, farm);
        userPicks(f().CBSelectPaddock, field);
        // Skipped when the wanted crop is already current, as after a field that has only one
        // crop.
        if (!crop.isEmpty() && f().CBSelectCrop->currentText() != crop)
            userPicks(f().CBSelectCrop, crop);
        forget();
    }

    static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    /** Types into the cell of a field; the text goes in when the cell is left or stored. */
    static void type(ui::DbGrid* grid, const char* field, const QString& text)
    {
        // An ASSERT inside a helper returns from the helper only; the caller goes on unless it
        // checks for a fatal failure.
        ASSERT_TRUE(grid->setSelectedField(QLatin1String(field))) << field;
        QTest::keyClicks(grid, text);
    }
    /** Clicks a cell, scrolled into view first as the user would. */
    static void clickCell(ui::DbGrid* grid, int row, const char* field)
    {
        const QModelIndex at =
            grid->model()->index(row, grid->column(QLatin1String(field))->index());
        // A cell that is scrolled out of view has an empty visual rectangle, so the click would
        // miss without scrolling first.
        grid->scrollTo(at);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
    }
    static QString cell(const ui::DbGrid* grid, int row, const char* field)
    {
        return grid->model()
            ->index(row, grid->column(QLatin1String(field))->index())
            .data()
            .toString();
    }

    QStringList sentStarting(const QString& start) const
    {
        // The prefix is escaped so that dots, brackets and similar characters match literally, and
        // the caret anchors it at the start.
        return sent().filter(QRegularExpression(u'^' + QRegularExpression::escape(start)));
    }
    QString one(const QString& sql) const { return rawQuery(sql).value(0); }
};

} // namespace fb::test
