// The application conditions of a spray: stored with its row in one transaction, read back,
// printed in the legal spray record; what a record lacks counted and, after 48 hours, marked.

#include "diaries/DiaryFixture.h"
#include "diaries/SprayConditionsForm.h"
#include "platform/report/CapturingPreview.h"
#include "support/FailAtCommand.h"

#include <QComboBox>
#include <QLineEdit>

using fb::diaries::SprayConditionsForm;
using fb::test::DiaryFixture;
using State = fb::db::Dataset::State;

class SprayConditionsTest : public DiaryFixture
{
protected:
    // Looks the form up among the spray tab's children on each call. The test fails if no form is
    // found.
    SprayConditionsForm& form() const
    {
        auto* found = f().TabSprayDiary->findChild<SprayConditionsForm*>();
        EXPECT_NE(found, nullptr);
        return *found;
    }

    /** A new spray of Mix on River Flat's oats, dated today (4 May 2008) by entering its date. */
    void newDatedSpray()
    {
        showSprays();
        click(f().BtnSEntry);
        fill(f().DBGridSpray, {{"SprayName", QStringLiteral("Mix")},
                               {"SprayRate", QStringLiteral("1.5")},
                               {"SprayOperator", QStringLiteral("Jo Smith")},
                               {"UnitCost", QStringLiteral("2.5")}});
        // Entering the date cell fills today's date. The other fields are filled first, so the row
        // lacks only its conditions.
        f().DBGridSpray->setSelectedField(QStringLiteral("SpraySprayedDate"));
    }

    // Clears the box and then types key by key, so the line edit gets the same key events as
    // typing by hand.
    static void typeInto(QLineEdit* box, const QString& text)
    {
        box->clear();
        QTest::keyClicks(box, text);
    }
    // findText returns -1 for a text the box lacks, and index -1 leaves the box with no current
    // item.
    static void pick(QComboBox* box, const QString& text)
    {
        box->setCurrentIndex(box->findText(text));
    }

    // A full, valid set of conditions. Finish '9:15' has a single-digit hour, the address has an
    // apostrophe that must be quoted, and Humidity is left empty so it is stored as NULL.
    void typeCompleteConditions()
    {
        SprayConditionsForm& c = form();
        typeInto(c.EditSprayStart, QStringLiteral("07:30"));
        typeInto(c.EditSprayFinish, QStringLiteral("9:15"));
        typeInto(c.EditWindSpeed, QStringLiteral("12"));
        pick(c.CBWindDirection, QStringLiteral("SE"));
        typeInto(c.EditTemperature, QStringLiteral("18.5"));
        pick(c.CBRain, QStringLiteral("None"));
        typeInto(c.EditEquipment, QStringLiteral("Boom 24 m"));
        typeInto(c.EditApplicatorAddress, QStringLiteral("1 O'Neill Rd, Moree"));
        typeInto(c.EditApplicatorPhone, QStringLiteral("0400 111 222"));
    }

    QStringList storedConditions() const
    {
        // One string per stored conditions row, in SprayId order. ifnull is needed on Humidity
        // because in SQLite, concatenating a NULL makes the whole string NULL.
        return rawQuery(QStringLiteral(
            "select SprayId || '|' || StartTime || '|' || FinishTime || '|' || WindSpeed || '|' "
            "|| WindDirection || '|' || Temperature || '|' || ifnull(Humidity, '-') || '|' || "
            "Rain || '|' || Equipment || '|' || ApplicatorAddress || '|' || ApplicatorPhone "
            "from SprayConditions order by SprayId"));
    }
    QString lastSprayId() const { return one(QStringLiteral("select max(SprayId) from Spray")); }
};

TEST_F(SprayConditionsTest, ConditionsAreStoredWithTheRowReadBackAndPrinted)
{
    newDatedSpray();
    SprayConditionsForm& c = form();
    EXPECT_TRUE(c.isEnabled());
    // Rate 1.5 on the crop's 12.5 ha.
    EXPECT_EQ(c.LabelSprayQuantity->text(), QStringLiteral("Quantity applied: 18.75"));
    typeCompleteConditions();
    forget();
    click(f().BtnSEnter);
    // No dialog may appear; if one does, its messages are streamed into the failure text.
    ASSERT_EQ(dialogs.shown().size(), 0) << dialogs.texts(Kind::Message).join(u'|').toStdString();
    const QString id = lastSprayId();
    // Times are sent as date and time built from the spray's date. The address's apostrophe is
    // doubled, and the empty Humidity and the unset PaddockOrder go as NULL.
    EXPECT_EQ(
        sentStarting(QStringLiteral("INSERT INTO agr.SprayConditions")),
        QStringList{QStringLiteral("INSERT INTO agr.SprayConditions (SprayId, StartTime, "
                                   "FinishTime, WindSpeed, WindDirection, Temperature, Humidity, "
                                   "Rain, Equipment, PaddockOrder, ApplicatorAddress, "
                                   "ApplicatorPhone) VALUES (") +
                    id +
                    QStringLiteral(", '20080504 07:30', '20080504 09:15', 12, 'SE', 18.5, NULL, "
                                   "'None', 'Boom 24 m', NULL, '1 O''Neill Rd, Moree', "
                                   "'0400 111 222')")});
    // Read back from the database, the times come as '2008-05-04 07:30:00' and the wind speed as
    // 12.0.
    EXPECT_EQ(storedConditions(),
              QStringList{id + QStringLiteral("|2008-05-04 07:30:00|2008-05-04 09:15:00|12.0|SE|"
                                              "18.5|-|None|Boom 24 m|1 O'Neill Rd, Moree|0400 "
                                              "111 222")});

    // Read back when the diary is shown again; the fresh row that followed has none.
    EXPECT_EQ(sprays().state(), State::Insert);
    // After Enter, a fresh row is in Insert, and the form shows no conditions for it.
    EXPECT_TRUE(c.EditSprayStart->text().isEmpty());
    // Escape drops the fresh row. Leaving the tab and showing it again reloads the diary, and
    // locate moves to the stored spray so its conditions fill the form.
    QTest::keyClick(f().DBGridSpray, Qt::Key_Escape);
    showTab(f().TabFertDiary);
    showTab(f().TabSprayDiary);
    ASSERT_TRUE(sprays().locate(QStringLiteral("SprayId"), id.toInt()));
    EXPECT_EQ(c.EditSprayStart->text(), QStringLiteral("07:30"));
    EXPECT_EQ(c.EditSprayFinish->text(), QStringLiteral("09:15"));
    EXPECT_EQ(c.EditWindSpeed->text(), QStringLiteral("12"));
    EXPECT_EQ(c.CBWindDirection->currentText(), QStringLiteral("SE"));
    EXPECT_EQ(c.CBRain->currentText(), QStringLiteral("None"));
    EXPECT_EQ(c.EditApplicatorPhone->text(), QStringLiteral("0400 111 222"));

    // Printed in the farm's legal record: complete but for the property's address.
    fb::report::CapturingPreview preview;
    // The report is chosen by the text in the sort box.
    f().CBSort->setEditText(QStringLiteral("Spray Record (legal)"));
    click(f().BtnSprayDiary);
    // Exactly one report must reach the capturing preview; otherwise the failure text shows any
    // messages raised.
    ASSERT_EQ(preview.count(), 1) << dialogs.texts(Kind::Message).join(u'|').toStdString();
    const fb::report::PageModel printed = preview.last();
    QStringList mine;
    // Column 5 holds the spray's name, so the row printed for Mix is kept. If several rows match,
    // the last one wins.
    for (const QStringList& row : printed.rows.rows) {
        if (row.value(5) == QLatin1String("Mix"))
            mine = row;
    }
    // Humidity prints empty and the quantity prints as 18.75. The last column lists what is
    // missing: only the property's address, since the farm has no FarmDetails row yet.
    EXPECT_EQ(mine,
              (QStringList{"2008-05-04", "07:30", "09:15", "River Flat", "Oats", "Mix", "1.5",
                           "12.5", "18.75", "12", "SE", "18.5", "", "None", "Boom 24 m", "Jo Smith",
                           "1 O'Neill Rd, Moree", "0400 111 222", "Property Address"}));
    EXPECT_EQ(printed.rows.captions.first(), QStringLiteral("Date"));
    EXPECT_EQ(printed.rows.captions.last(), QStringLiteral("Missing"));
}

TEST_F(SprayConditionsTest, WrongConditionsAreRefusedInWordsAndNothingIsStored)
{
    newDatedSpray();
    SprayConditionsForm& c = form();
    const struct
    {
        QLineEdit* box;
        QString text;
        QString message;
    } cases[] = {
        {c.EditWindSpeed, QStringLiteral("-1"),
         QStringLiteral("The wind speed must be between 0 and 150 km/h.")},
        {c.EditWindSpeed, QStringLiteral("151"),
         QStringLiteral("The wind speed must be between 0 and 150 km/h.")},
        {c.EditHumidity, QStringLiteral("101"),
         QStringLiteral("The humidity must be between 0 and 100 %.")},
        {c.EditHumidity, QStringLiteral("damp"),
         QStringLiteral("The humidity must be a number of per cent.")},
        {c.EditSprayFinish, QStringLiteral("06:00"),
         QStringLiteral("The spray cannot finish before it starts.")},
        {c.EditSprayStart, QStringLiteral("7h30"),
         QStringLiteral("The start time must be written hh:mm, such as 07:30.")},
    };
    const QString sprays0 = one(QStringLiteral("select count(*) from Spray"));
    // Every box is first reset to a valid value, so an earlier case's bad text cannot cause this
    // case's message. Finish 06:00 against start 07:30 tests the order check.
    for (const auto& wrong : cases) {
        typeInto(c.EditSprayStart, QStringLiteral("07:30"));
        typeInto(c.EditSprayFinish, QStringLiteral("09:00"));
        typeInto(c.EditWindSpeed, QStringLiteral("10"));
        typeInto(c.EditHumidity, QStringLiteral("50"));
        typeInto(wrong.box, wrong.text);
        forget();
        click(f().BtnSEnter);
        EXPECT_EQ(dialogs.texts(Kind::Message), QStringList{wrong.message})
            << wrong.text.toStdString();
        // A refused entry sends nothing at all, keeps the row in Insert and leaves the wrong text
        // in its box to be corrected.
        EXPECT_EQ(sent(), QStringList()) << wrong.text.toStdString();
        EXPECT_EQ(sprays().state(), State::Insert);
        EXPECT_EQ(wrong.box->text(), wrong.text);
    }
    // Across all cases, no spray and no conditions are stored.
    EXPECT_EQ(one(QStringLiteral("select count(*) from Spray")), sprays0);
    EXPECT_EQ(storedConditions(), QStringList());
}

TEST_F(SprayConditionsTest, AFailedConditionsStatementLeavesNeitherRowNorConditionsChanged)
{
    newDatedSpray();
    typeCompleteConditions();
    // A first store, so that the loop below edits a spray that already has conditions.
    click(f().BtnSEnter);
    ASSERT_EQ(dialogs.texts(Kind::Error), QStringList());
    QTest::keyClick(f().DBGridSpray, Qt::Key_Escape);
    const QString id = lastSprayId();
    ASSERT_TRUE(sprays().locate(QStringLiteral("SprayId"), id.toInt()));
    // The stored state that every failed run must leave untouched, both for the conditions and for
    // the row.
    const QStringList before = storedConditions();
    const QStringList rowBefore =
        rawQuery(QStringLiteral("select SprayRate || ' ' || SprayOperator from Spray where "
                                "SprayId = ") +
                 id);

    // An edit of the row and its conditions: the conditions' delete, then their insert, fail.
    SprayConditionsForm& c = form();
    type(f().DBGridSpray, "SprayOperator", QStringLiteral("Sam Lee"));
    typeInto(c.EditWindSpeed, QStringLiteral("20"));
    for (const QString& failing : {QStringLiteral("DELETE FROM agr.SprayConditions"),
                                   QStringLiteral("INSERT INTO agr.SprayConditions")}) {
        // Which command it is: counted on a run that goes through, then undone.
        forget();
        // This run must complete, so that sent() holds the whole sequence of one store. Its
        // changes are then put back by hand below.
        fb::test::failAtCommand(*dm().FurrowbookConnection, 1000);
        click(f().BtnSEnter);
        dm().FurrowbookConnection->setCommandObserver(nullptr);
        // at is the failing statement's position counted from 1. indexOf gives -1 when the
        // statement isn't sent, which makes at 0, and the assertion below rejects that.
        const int at = int(sent().indexOf(QRegularExpression(QRegularExpression::escape(failing) +
                                                             QStringLiteral(".*")))) +
                       1;
        ASSERT_GT(at, 0) << failing.toStdString();
        // Back to the stored state for the failing run.
        rawExec(QStringLiteral("delete from SprayConditions"));
        rawExec(QStringLiteral("update Spray set SprayOperator = 'Jo Smith' where SprayId = ") +
                id);
        rawExec(QStringLiteral("insert into SprayConditions (SprayId, StartTime, FinishTime, "
                               "WindSpeed, WindDirection, Temperature, Rain, Equipment, "
                               "ApplicatorAddress, ApplicatorPhone) values (") +
                id +
                QStringLiteral(", '2008-05-04 07:30:00', '2008-05-04 09:15:00', 12.0, 'SE', "
                               "18.5, 'None', 'Boom 24 m', '1 O''Neill Rd, Moree', '0400 111 "
                               "222')"));
        ASSERT_EQ(storedConditions(), before);
        showTab(f().TabFertDiary);
        showTab(f().TabSprayDiary);
        ASSERT_TRUE(sprays().locate(QStringLiteral("SprayId"), id.toInt()));
        type(f().DBGridSpray, "SprayOperator", QStringLiteral("Sam Lee"));
        typeInto(c.EditWindSpeed, QStringLiteral("20"));

        forget();
        // In this run, the statement at position at fails.
        fb::test::failAtCommand(*dm().FurrowbookConnection, at);
        click(f().BtnSEnter);
        dm().FurrowbookConnection->setCommandObserver(nullptr);
        // The failure must show as an error, roll back both the conditions and the row, and leave
        // no transaction open.
        EXPECT_EQ(dialogs.texts(Kind::Error), QStringList{"Injected failure"}) << at;
        EXPECT_EQ(storedConditions(), before) << at;
        EXPECT_EQ(rawQuery(QStringLiteral("select SprayRate || ' ' || SprayOperator from Spray "
                                          "where SprayId = ") +
                           id),
                  rowBefore)
            << at;
        EXPECT_FALSE(dm().FurrowbookConnection->inTransaction());
        // What was typed is still there to store again.
        EXPECT_EQ(sprays().state(), State::Edit);
        EXPECT_EQ(c.EditWindSpeed->text(), QStringLiteral("20"));
        EXPECT_EQ(brokenLinks(), QStringList());
    }
    // With no failure injected, the same edit stores and gives a wind speed of 20.
    forget();
    click(f().BtnSEnter);
    EXPECT_EQ(dialogs.texts(Kind::Error), QStringList());
    EXPECT_EQ(one(QStringLiteral("select WindSpeed from SprayConditions where SprayId = ") + id),
              QStringLiteral("20"));

    // A deleted spray takes its conditions with it.
    dialogs.answerYes();
    // Deleting asks for confirmation, so Yes is queued before the click.
    click(f().BtnSDel);
    EXPECT_EQ(storedConditions(), QStringList());
}

TEST_F(SprayConditionsTest, TheCountOfIncompleteRecordsAndTheOverdueMarkFollowTheClock)
{
    newDatedSpray();
    // Stored with only its date, this spray has no conditions, so it is counted as incomplete.
    click(f().BtnSEnter);
    QTest::keyClick(f().DBGridSpray, Qt::Key_Escape);
    const int id = lastSprayId().toInt();
    ASSERT_TRUE(sprays().locate(QStringLiteral("SprayId"), id));
    const int row = sprays().currentIndex();
    SprayConditionsForm& c = form();
    // The name cell of the stored spray's row carries the overdue mark, both as a tooltip and as a
    // foreground colour.
    const QModelIndex cellOfRow = f().DBGridSpray->model()->index(
        row, f().DBGridSpray->column(QStringLiteral("SprayName"))->index());
    // Both lambdas read the cell's data at each call, so every check sees the model's current
    // value.
    const auto mark = [&cellOfRow] { return cellOfRow.data(Qt::ToolTipRole).toString(); };
    const auto marked = [&cellOfRow] { return cellOfRow.data(Qt::ForegroundRole).isValid(); };
    const QString incomplete = c.LabelSprayIncomplete->text();
    EXPECT_TRUE(incomplete.startsWith(QStringLiteral("Incomplete spray records: 1 of ")))
        << incomplete.toStdString();

    // Sprayed today at 00:00: not yet 48 hours.
    EXPECT_EQ(mark(), QString());
    EXPECT_FALSE(marked());
    // 6 May at 00:01 is 48 hours and 1 minute after the spray's date of 4 May at 00:00, so the
    // mark appears with everything still missing.
    fb::Clock::setNow([] { return QDateTime(QDate(2008, 5, 6), QTime(0, 1)); });
    EXPECT_EQ(mark(), QStringLiteral("Spray record incomplete after 48 hours. Missing: Start; "
                                     "Property Address; Wind Speed; Wind Direction; Applicator "
                                     "Address; Applicator Phone"));
    EXPECT_TRUE(marked());

    // Completed, with the farm's address on the Farms page: no longer counted nor marked.
    typeCompleteConditions();
    click(f().BtnSEnter);
    EXPECT_EQ(dialogs.texts(Kind::Error), QStringList());
    // The 48 hours now run from its start, 07:30.
    EXPECT_EQ(mark(), QString());
    // 07:31 on 6 May is 48 hours and 1 minute after the start, and only the property address is
    // still missing.
    fb::Clock::setNow([] { return QDateTime(QDate(2008, 5, 6), QTime(7, 31)); });
    EXPECT_EQ(mark(), QStringLiteral("Spray record incomplete after 48 hours. Missing: Property "
                                     "Address"));
    // A FarmDetails row for Home Block supplies the property address. The tab is shown again so
    // the count and the marks are worked out anew.
    rawExec(QStringLiteral("insert into FarmDetails (FarmId, PropertyAddress, Occupier) select "
                           "FarmId, '12 Creek Rd, Moree NSW', 'R. Grower' from Farm where "
                           "FarmName = 'Home Block'"));
    showTab(f().TabFertDiary);
    showTab(f().TabSprayDiary);
    EXPECT_EQ(c.LabelSprayIncomplete->text().left(30),
              QStringLiteral("Incomplete spray records: 0 of"));
    ASSERT_TRUE(sprays().locate(QStringLiteral("SprayId"), id));
    // The index is built again rather than reusing cellOfRow, because the reload may have moved
    // the row; locate finds its new position.
    EXPECT_EQ(f().DBGridSpray->model()
                  ->index(sprays().currentIndex(),
                          f().DBGridSpray->column(QStringLiteral("SprayName"))->index())
                  .data(Qt::ToolTipRole)
                  .toString(),
              QString());
}
