#pragma once

#include "data/MainDataModule.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/rtl/Clock.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/IdComboBox.h"
#include "platform/ui/MoneyEdit.h"
#include "selection/Selection.h"
#include "shell/MainForm2.h"
#include "support/MainWindowFixture.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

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
        Clock::setNow([] { return now(); });
        start();
        form().show();
        QApplication::setActiveWindow(&form());
    }

    virtual void start() { startAsTrial(); }

    shell::TMainForm2& f() const { return form(); }
    db::Dataset& lines() const { return *dm().ADODataSetCDExp; }
    db::Table& priceList() const { return *dm().ADOTableStoredCosts; }

    /** Shows a tab and forgets the statements and dialogs so far. */
    void showTab(QWidget* page)
    {
        f().PageControlMain->setCurrentWidget(page);
        forget();
    }

    void forget()
    {
        clearLog();
        dialogs.clearShown();
    }

    /** Chooses down the selection bar; a field with one crop chooses it by itself. */
    void choose(const QString& farm, const QString& field, const QString& crop = QString(),
                const QString& season = QString())
    {
        if (!season.isEmpty())
            userPicks(f().CBSelectSeason, season);
        if (f().CBSelectBus->currentText() != QLatin1String("Riverbend Grains"))
            userPicks(f().CBSelectBus, QStringLiteral("Riverbend Grains"));
        userPicks(f().CBSelectFarm, farm);
        userPicks(f().CBSelectPaddock, field);
        if (!crop.isEmpty() && f().CBSelectCrop->currentText() != crop)
            userPicks(f().CBSelectCrop, crop);
        forget();
    }

    static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    /** Types into the grid's cell of a field (the editor stays open until the cell is left). */
    static void type(ui::DbGrid* grid, const char* field, const QString& text)
    {
        ASSERT_TRUE(grid->setSelectedField(QLatin1String(field))) << field;
        QTest::keyClicks(grid, text);
    }

    /** A mouse click on a cell of the current row, as the user makes it. */
    static void clickCell(ui::DbGrid* grid, int row, const char* field)
    {
        const ui::DbGridColumn* column = grid->column(QLatin1String(field));
        ASSERT_NE(column, nullptr) << field;
        const QModelIndex cell = grid->model()->index(row, column->index());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    }

    /** What the grid shows in a cell. */
    static QString cell(const ui::DbGrid* grid, int row, const char* field)
    {
        const ui::DbGridColumn* column = grid->column(QLatin1String(field));
        return grid->model()->index(row, column->index()).data().toString();
    }

    /** Statements sent since the log was cleared that start with a text. */
    QStringList sentStarting(const QString& start) const
    {
        QStringList out;
        for (const QString& s : sent())
            if (s.startsWith(start))
                out << s;
        return out;
    }

    QString one(const QString& sql) const { return rawQuery(sql).value(0); }
};

} // namespace fb::test
