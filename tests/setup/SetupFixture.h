#pragma once

#include "data/MainDataModule.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/IdComboBox.h"
#include "selection/Selection.h"
#include "setup/BusinessesTab.h"
#include "setup/FarmsTab.h"
#include "setup/FieldsTab.h"
#include "setup/SetupTab.h"
#include "shell/MainForm2.h"
#include "support/MainWindowFixture.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace fb::test {

/** The trial account's demonstration data, on the Setup tab with the window active. */
class SetupFixture : public MainWindowFixture
{
protected:
    using Kind = ScriptedDialogs::Kind;

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        start();
        activate();
    }

    /** Logs in; the trial account unless a fixture starts otherwise. */
    virtual void start() { startAsTrial(); }

    void activate()
    {
        form().show();
        QApplication::setActiveWindow(&form());
        form().PageControlMain->setCurrentWidget(form().TabSetup);
    }

    void showPage(QWidget* page)
    {
        form().PageControlSetup->setCurrentWidget(page);
        clearLog();
        dialogs.clearShown();
    }

    shell::TMainForm2& f() const { return form(); }

    QStringList texts() const
    {
        return {f().CBSelectSeason->currentText(), f().CBSelectBus->currentText(),
                f().CBSelectFarm->currentText(), f().CBSelectPaddock->currentText(),
                f().CBSelectCrop->currentText()};
    }

    int count(const QString& table, const QString& where = QString()) const
    {
        QString sql = QStringLiteral("select count(*) from ") + table;
        if (!where.isEmpty())
            sql += QStringLiteral(" where ") + where;
        return rawQuery(sql).value(0).toInt();
    }

    /** The DELETE statements sent since the log was last cleared, in order. */
    QStringList sentDeletes() const
    {
        QStringList out;
        for (const QString& statement : sent())
            if (statement.startsWith(QLatin1String("DELETE")))
                out << statement;
        return out;
    }

    /** Row counts of every table a level delete touches, for before/after comparisons. */
    QStringList snapshot() const
    {
        QStringList out;
        for (const char* table : {"Business", "Users", "Farm", "Paddock", "Crop", "Revenue",
                                  "Expenses", "Spray", "Fertilizer", "StoredCosts"})
            out << QLatin1String(table) + u'=' + QString::number(count(QLatin1String(table)));
        return out;
    }

    /** Types into the grid's cell of a field and writes it into the row. */
    static void type(ui::DbGrid* grid, const char* field, const QString& text)
    {
        ASSERT_TRUE(grid->setSelectedField(QLatin1String(field))) << field;
        QTest::keyClicks(grid, text);
    }

    static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    void pick(const QString& bus, const QString& farm = QString(), const QString& field = QString())
    {
        userPicks(f().CBSelectBus, bus);
        if (!farm.isEmpty())
            userPicks(f().CBSelectFarm, farm);
        if (!field.isEmpty())
            userPicks(f().CBSelectPaddock, field);
        clearLog();
        dialogs.clearShown();
    }

    void answerYesTwice()
    {
        dialogs.answerYes();
        dialogs.answerYes();
    }
};

} // namespace fb::test
