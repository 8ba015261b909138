/*
 * Drives the Setup grids by keyboard and buttons against the fixture's seeded businesses, farms,
 * paddocks and crops. Three local helpers read a grid's column texts, the name in its highlighted
 * row, and whether keyboard focus sits in a given column. The first test checks, on every level,
 * that keys typed after New or Return land in the new row's name cell and are stored with the
 * right parent. The second test checks which row a delete targets, the names shown in its
 * confirmations, and that refusing changes nothing. It also checks that an unstored new row is
 * dropped without any question.
 */
#include "setup/SetupFixture.h"
#include "support/FocusKeys.h"

using fb::test::SetupFixture;

using fb::test::pressOn;
using fb::test::typeOn;

namespace {

/** The texts a grid shows in a column, row by row. */
QStringList column(const fb::ui::DbGrid* grid, const char* field)
{
    // The column is found by field name, and each row's model data is read, so values come back as
    // the grid formats them.
    const int at = grid->column(QLatin1String(field))->index();
    QStringList out;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        out << grid->model()->index(row, at).data().toString();
    return out;
}

/** The name a grid's highlighted (current) row shows. */
QString highlighted(const fb::ui::DbGrid* grid, const char* field)
{
    const int row = grid->currentIndex().row();
    // If the grid's current row and the dataset's record differ, a sentinel is returned so an
    // equality check fails instead of passing on either name.
    if (row != grid->dataset()->currentIndex())
        return QStringLiteral("(the grid and its rows disagree)");
    return grid->model()->index(row, grid->column(QLatin1String(field))->index()).data().toString();
}

bool hasKeyboard(const fb::ui::DbGrid* grid, const char* field)
{
    // Focus may be on a cell editor inside the grid, hence the isAncestorOf check alongside the
    // selected field name.
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == grid || grid->isAncestorOf(focus)) &&
           grid->selectedFieldName() == QLatin1String(field);
}

} // namespace

class SetupEditingTest : public SetupFixture
{};

TEST_F(SetupEditingTest, WhatIsTypedAfterNewAndAfterReturnIsTheNewRowsName)
{
    // Businesses: the name is typed straight after New, a blank in it presses nothing, and
    // Return leaves the keyboard in the next new row's name.
    showPage(f().TabBus);
    click(f().BtnBAppend);
    EXPECT_TRUE(hasKeyboard(f().DBGridBus, "BusName"));
    typeOn(QStringLiteral("Acme Grains"));
    // pressOn and typeOn send to whatever has focus, so the hasKeyboard check before each one
    // proves where the keys go.
    pressOn(Qt::Key_Return);
    EXPECT_TRUE(hasKeyboard(f().DBGridBus, "BusName"));
    typeOn(QStringLiteral("Beta"));
    pressOn(Qt::Key_Return);
    EXPECT_EQ(rawQuery(QStringLiteral("select BusName from Business order by BusName")),
              (QStringList{"Acme Grains", "Beta", "Riverbend Grains"}));
    // The grid keeps the seeded row first, then the new rows in the order entered; mid(0, 3) skips
    // the blank row that follows Return.
    EXPECT_EQ(column(f().DBGridBus, "BusName").mid(0, 3),
              (QStringList{"Riverbend Grains", "Acme Grains", "Beta"}));
    // Each stored business adds one Users link, so the two new ones bring the count to three.
    EXPECT_EQ(count(QStringLiteral("Users")), 3);

    // Farms.
    pick(QStringLiteral("Riverbend Grains"));
    showPage(f().TabFarm);
    click(f().BtnFAppend);
    EXPECT_TRUE(hasKeyboard(f().DBGridFarm, "FarmName"));
    typeOn(QStringLiteral("North Block"));
    pressOn(Qt::Key_Return);
    // The farm is stored under BusId 1, the business chosen just before.
    EXPECT_EQ(rawQuery(QStringLiteral("select BusId from Farm where FarmName = 'North Block'")),
              QStringList{"1"});
    EXPECT_TRUE(column(f().DBGridFarm, "FarmName").contains(QStringLiteral("North Block")));
    EXPECT_TRUE(hasKeyboard(f().DBGridFarm, "FarmName"));

    // Fields: the name, then on to the size.
    pick(QStringLiteral("Riverbend Grains"), QStringLiteral("Home Block"));
    showPage(f().TabPaddock);
    click(f().BtnPAppend);
    EXPECT_TRUE(hasKeyboard(f().DBGridPad, "PaddockName"));
    typeOn(QStringLiteral("Creek Flat"));
    // Tab moves the keyboard from the name cell to the size cell of the same new row.
    pressOn(Qt::Key_Tab);
    typeOn(QStringLiteral("7.5"));
    pressOn(Qt::Key_Return);
    EXPECT_EQ(rawQuery(QStringLiteral(
                  "select PaddockSize from Paddock where PaddockName = 'Creek Flat'")),
              QStringList{"7.5"});
    EXPECT_TRUE(column(f().DBGridPad, "PaddockName").contains(QStringLiteral("Creek Flat")));
    EXPECT_TRUE(hasKeyboard(f().DBGridPad, "PaddockName"));

    // Crops: the name, over the field's size.
    pick(QStringLiteral("Riverbend Grains"), QStringLiteral("Home Block"),
         QStringLiteral("River Flat"));
    showPage(f().TabCrop);
    click(f().BtnCAppend);
    EXPECT_TRUE(hasKeyboard(f().DBGridCrop, "CropName"));
    typeOn(QStringLiteral("Barley"));
    pressOn(Qt::Key_Return);
    // Only the name was typed, yet the crop takes the chosen field's size and the season's year
    // id.
    EXPECT_EQ(rawQuery(QStringLiteral("select CropSize || ' ' || YearId from Crop where CropName = "
                                      "'Barley' and PaddockId = 1")),
              QStringList{"12.5 8"});
    EXPECT_TRUE(column(f().DBGridCrop, "CropName").contains(QStringLiteral("Barley")));
    EXPECT_TRUE(hasKeyboard(f().DBGridCrop, "CropName"));
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
    EXPECT_EQ(dialogs.unexpected(), 0);
}

TEST_F(SetupEditingTest, ALevelDeleteHighlightsAndNamesTheRecordThatGoes)
{
    rawExec(QStringLiteral("insert into Business (BusId, BusName) values (50, 'Second Co')"));
    rawExec(QStringLiteral("insert into Users values (1, 50)"));
    // The list is reloaded so the new business, linked through the Users row above, can be picked.
    f().selection().PopulateBusinesses();
    showPage(f().TabBus);
    pick(QStringLiteral("Riverbend Grains"));
    // The grid is reloaded and moved to business 50 on purpose, so its row differs from the chosen
    // business.
    f().tabs().setup->businesses().TabSBusShow();
    ASSERT_TRUE(dm().ADODataSetBus->locate(QStringLiteral("BusId"), 50));
    ASSERT_EQ(highlighted(f().DBGridBus, "BusName"), QStringLiteral("Second Co"));
    const QStringList before = snapshot();

    // The business that goes is the one chosen above the tabs: the grid moves to it first.
    dialogs.answerNo();
    // Even when the first question is refused, the grid has already moved to the chosen business.
    click(f().BtnBDel);
    EXPECT_EQ(highlighted(f().DBGridBus, "BusName"), QStringLiteral("Riverbend Grains"));
    // Yes then No passes the first question and refuses the last-chance one; the three
    // confirmations seen so far name the business after a CRLF.
    dialogs.answerYes();
    dialogs.answerNo();
    click(f().BtnBDel);
    EXPECT_EQ(
        dialogs.texts(Kind::Confirm),
        (QStringList{
            "Are you sure you want to delete this record?\r\nRiverbend Grains",
            "Are you sure you want to delete this record?\r\nRiverbend Grains",
            "Last chance! Pressing YES will DELETE ALL your Farms data!\r\nRiverbend Grains"}));

    // Farms, fields and crops: the grid's own row, named.
    pick(QStringLiteral("Riverbend Grains"), QStringLiteral("Home Block"),
         QStringLiteral("Top Paddock"));
    showPage(f().TabFarm);
    // Below the business level, the delete targets the grid's own row (Kellys), not the farm
    // chosen above the tabs.
    ASSERT_TRUE(dm().ADODataSetFarm->locate(QStringLiteral("FarmName"), QStringLiteral("Kellys")));
    dialogs.answerYes();
    dialogs.answerNo();
    click(f().BtnFDel);
    EXPECT_EQ(highlighted(f().DBGridFarm, "FarmName"), QStringLiteral("Kellys"));
    QStringList asked = dialogs.texts(Kind::Confirm);
    showPage(f().TabPaddock);
    ASSERT_TRUE(
        dm().ADODataSetPad->locate(QStringLiteral("PaddockName"), QStringLiteral("Windmill")));
    dialogs.answerNo();
    click(f().BtnPDel);
    asked << dialogs.texts(Kind::Confirm);
    showPage(f().TabCrop);
    dialogs.answerNo();
    click(f().BtnCDel);
    asked << dialogs.texts(Kind::Confirm);
    EXPECT_EQ(asked,
              (QStringList{"Are you sure you want to delete this record?\r\nKellys",
                           "Last chance! Pressing YES will DELETE ALL your farms data!\r\nKellys",
                           "Are you sure you want to delete this record?\r\nWindmill",
                           "Are you sure you want to delete this record?\r\nWheat"}));
    // Every delete was refused at some question, so the stored data matches the earlier snapshot.
    EXPECT_EQ(snapshot(), before);

    // A new row never stored has nothing under it: Delete drops it and asks nothing.
    showPage(f().TabFarm);
    click(f().BtnFAppend);
    typeOn(QStringLiteral("Temporary"));
    // Delete on a row still in Insert only cancels it: no confirmation, the dataset returns to
    // Browse and no DELETE is sent.
    click(f().BtnFDel);
    EXPECT_EQ(dialogs.count(Kind::Confirm), 0);
    EXPECT_EQ(dm().ADODataSetFarm->state(), fb::db::Dataset::State::Browse);
    EXPECT_FALSE(column(f().DBGridFarm, "FarmName").contains(QStringLiteral("Temporary")));
    EXPECT_TRUE(sentDeletes().isEmpty());
    EXPECT_EQ(snapshot(), before);
}
