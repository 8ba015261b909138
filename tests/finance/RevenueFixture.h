#pragma once

#include "data/MainDataModule.h"
#include "platform/db/Dataset.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateText.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/IdComboBox.h"
#include "platform/ui/MoneyEdit.h"
#include "shell/MainForm2.h"
#include "support/MainWindowFixture.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace fb::test {

/**
 * The trial account on the Revenue tab, with a farm of the test's own in the demonstration
 * business: "Test Field" (20 ha) carries Wheat (12.5 ha) and Barley (12.5 ha) in 2007-08 and
 * Wheat (20 ha) in 2008-09, none with revenue lines. Today is 14 March 2009.
 */
class RevenueFixture : public MainWindowFixture
{
protected:
    using Kind = ScriptedDialogs::Kind;
    using State = db::Dataset::State;

    static constexpr int Field = 901;
    static constexpr int Wheat = 901;
    static constexpr int Barley = 902;
    static constexpr int LaterWheat = 903;
    static constexpr int Season = 8;
    static constexpr int LaterSeason = 9;

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        Clock::setNow([] { return QDateTime(QDate(2009, 3, 14), QTime(10, 30)); });
        rawExec(QStringLiteral(
            "INSERT INTO Farm (FarmId, FarmName, FarmComment, BusId) VALUES (901, 'Test Farm', "
            "'', 1)"));
        rawExec(QStringLiteral("INSERT INTO Paddock (PaddockId, PaddockName, PaddockSize, FarmId) "
                               "VALUES (901, 'Test Field', 20, 901)"));
        rawExec(QStringLiteral(
            "INSERT INTO Crop (CropId, CropName, YearId, PaddockId, CropSize) VALUES (901, "
            "'Wheat', 8, 901, 12.5), (902, 'Barley', 8, 901, 12.5), (903, 'Wheat', 9, 901, 20)"));
        start();
        form().show();
        QApplication::setActiveWindow(&form());
        form().PageControlMain->setCurrentWidget(form().TabRevenue);
        forget();
    }

    virtual void start() { startAsTrial(); }

    shell::TMainForm2& f() const { return form(); }
    db::Dataset& lines() const { return *dm().ADODataSetRev; }

    /** Forgets the statements sent and the dialogs shown so far. */
    void forget()
    {
        clearLog();
        dialogs.clearShown();
    }

    /** Chooses a crop of the test field as the user would, season first. */
    void pickCrop(const QString& crop, const QString& season = QStringLiteral("2007-08"))
    {
        userPicks(f().CBSelectSeason, season);
        userPicks(f().CBSelectBus, QStringLiteral("Riverbend Grains"));
        userPicks(f().CBSelectFarm, QStringLiteral("Test Farm"));
        userPicks(f().CBSelectPaddock, QStringLiteral("Test Field"));
        userPicks(f().CBSelectCrop, crop);
        forget();
    }

    /** Stores a line straight in the file; the money figures as the client would have. */
    void storeLine(int cropId, const QString& name, const QString& date, const char* area,
                   const char* yield, const char* price, const char* revenue,
                   const char* perHectare, int yearId = Season)
    {
        rawExec(QStringLiteral("INSERT INTO Revenue (RevName, RevQuantity, RevYield, UnitCost, "
                               "Revenue, RevCost, PaddockId, RevDate, RevPadSize, YearId, CropId) "
                               "VALUES ('%1', %2 * %3, %3, %4, %5, %6, 901, '%7 00:00:00', %2, "
                               "%8, %9)")
                    .arg(QString(name).replace(u'\'', QStringLiteral("''")), QLatin1String(area),
                         QLatin1String(yield), QLatin1String(price), QLatin1String(revenue),
                         QLatin1String(perHectare), date)
                    .arg(yearId)
                    .arg(cropId));
    }

    /** Types into the grid's cell of a field (the next cell move or post takes the text). */
    void type(const char* field, const QString& text)
    {
        ASSERT_TRUE(f().DBGridRev->setSelectedField(QLatin1String(field))) << field;
        QTest::keyClicks(f().DBGridRev, text);
    }

    static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    /** The text the grid shows in a field's column on a row. */
    QString cell(int row, const char* field) const
    {
        const ui::DbGridColumn* column = f().DBGridRev->column(QLatin1String(field));
        return f().DBGridRev->model()->index(row, column->index()).data().toString();
    }

    QStringList column(const char* field) const
    {
        QStringList out;
        for (int row = 0; row < f().DBGridRev->model()->rowCount(); ++row)
            out << cell(row, field);
        return out;
    }

    /** What the two total boxes show. */
    QStringList totals() const
    {
        return {f().NumEditRevSubTotal->text(), f().NumEditRevPerHa->text()};
    }

    int stored(const QString& where = QString()) const
    {
        return rawQuery(QStringLiteral("select count(*) from Revenue") +
                        (where.isEmpty() ? QString() : QStringLiteral(" where ") + where))
            .value(0)
            .toInt();
    }

    /** The revenue lines' SQL that the client fixes, as the statement log shows it. */
    static QString populateText()
    {
        return QStringLiteral("select * from agr.Revenue \r\nwhere YearId = :YearId\r\nand "
                              "PaddockId = :PadId\r\nand CropId = :CropId order by RevDate");
    }
    static QString totalText()
    {
        return QStringLiteral("select sum(Revenue) as RevSubTot from agr.Revenue \r\nwhere "
                              "YearId = :YearId\r\nand PaddockId = :PadId \r\nand CropId = "
                              ":CropId");
    }
    static QString cropSizeText()
    {
        return QStringLiteral("select CropSize from agr.Crop\r\nwhere CropID = :CropId");
    }
};

} // namespace fb::test
