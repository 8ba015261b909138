/*
 * Pastes hostile input into the Spray Diary grid's cells and presses Enter. Figures and dates must
 * either be stored exactly, or be refused with the cell's own message while the typed text stays
 * in its editor and nothing is inserted. Free texts must be stored as typed, cut at 50 characters,
 * or stored as null when blank. Each case builds a valid new spray with newSpray, changes one
 * cell, and ends with two Escapes back to Browse, so every case starts from the same grid.
 */
#include "diaries/DiaryFixture.h"
#include "support/HostileInputs.h"

#include <QMap>

using fb::test::DiaryFixture;
using fb::test::hostileTexts;
using fb::test::notFigures;
using fb::test::pasteInto;

/** River Flat's oats of 2007-08 (crop 3, 12.5 ha, no sprays yet) on the Spray Diary tab. */
class SprayDiaryHostileInputTest : public DiaryFixture
{
protected:
    void SetUp() override
    {
        DiaryFixture::SetUp();
        showSprays();
    }
    fb::ui::DbGrid* grid() const { return f().DBGridSpray; }
    QString count() const { return one(QStringLiteral("select count(*) from Spray")); }
    // Evaluates an SQL expression on the newest Spray row and reports NULL as the text 'null'.
    // Called with 'field = value', it returns 1 when the stored value matches.
    QString last(const QString& what) const
    {
        return one(QStringLiteral("select ifnull(%1, 'null') from Spray order by SprayId desc "
                                  "limit 1")
                       .arg(what));
    }
    // The cell texts of every grid row, the fresh row included.
    QStringList shownIn(const char* field) const
    {
        QStringList texts;
        for (int row = 0; row < grid()->model()->rowCount(); ++row)
            texts << cell(grid(), row, field);
        return texts;
    }
    // Valid values for every figure the tests change, so only the pasted cell can make Enter fail.
    void newSpray()
    {
        click(f().BtnSEntry);
        fill(grid(), {{"SprayName", QStringLiteral("Glyphosate")},
                      {"SprayRate", QStringLiteral("1.5")},
                      {"SprayArea", QStringLiteral("10")},
                      {"UnitCost", QStringLiteral("12.50")}});
    }
};

TEST_F(SprayDiaryHostileInputTest, FiguresAreRefusedInWordsAndKeptInTheirCellOrTakenExactly)
{
    const QString beyond = QStringLiteral("This entry comes to more than can be stored. Please "
                                          "check its unit price, rate and area.");
    const QString huge = QStringLiteral("99999999999999999999");
    // huge has 20 digits. The rate and area cells refuse it with the beyond message, not with
    // their own.
    const QStringList numbers = {"0", "0.0001", "1,250.00", "-5", "1e12", huge};
    struct Cell
    {
        const char* field;
        QString message;
        bool date;
        /** The figures of `numbers` the cell takes, as stored; others get `message`. */
        QMap<QString, QString> takes;
        QMap<QString, QString> otherwise;
    };
    // Thousands commas are dropped, so '1,250.00' is stored as 1250.
    const QMap<QString, QString> anyNumber = {
        {"0", "0"}, {"0.0001", "0.0001"}, {"1,250.00", "1250"}, {"-5", "-5"}, {"1e12", "1e12"}};
    // Water takes whole numbers only, which leaves just 0 and -5 of the figures. The dates are
    // read day first: '29/02/2008' as 29 Feb 2008 and '1.2.3' as 1 Feb 2003.
    const Cell cells[] = {
        {"SprayRate",
         "Rate must be a number, for example 40.5",
         false,
         anyNumber,
         {{huge, beyond}}},
        {"SprayArea",
         "Area must be a number, for example 40.5",
         false,
         anyNumber,
         {{huge, beyond}}},
        {"SprayWaterRate",
         "Water must be a whole number, for example 12",
         false,
         {{"0", "0"}, {"-5", "-5"}},
         {}},
        {"UnitCost",
         "Unit Price must be an amount, for example 12.50",
         false,
         {{"0", "0"}, {"0.0001", "0.0001"}, {"1,250.00", "1250"}, {"-5", "-5"}},
         {{huge, "Unit Price must be an amount between -922,337,203,685,477.58 and "
                 "922,337,203,685,477.58"}}},
        {"SprayVisitDate",
         "Visit Date must be a date, for example 25/03/2008",
         true,
         {{"29/02/2008", "'2008-02-29 00:00:00'"}, {"1.2.3", "'2003-02-01 00:00:00'"}},
         {}},
        {"SpraySprayedDate",
         "Spray Date must be a date, for example 25/03/2008",
         true,
         {{"29/02/2008", "'2008-02-29 00:00:00'"}, {"1.2.3", "'2003-02-01 00:00:00'"}},
         {}},
    };
    for (const Cell& c : cells) {
        // 29/02/2008 is added so each date cell sees one date it takes, while the number cells
        // refuse it.
        for (const QString& typed : notFigures() + numbers + QStringList{"29/02/2008"}) {
            SCOPED_TRACE(std::string(c.field) + " " + typed.toStdString());
            const QString before = count();
            newSpray();
            forget();
            QLineEdit* editor = pasteInto(grid(), QLatin1String(c.field), typed);
            ASSERT_NE(editor, nullptr);
            click(f().BtnSEnter);
            if (c.takes.contains(typed)) {
                EXPECT_EQ(dialogs.texts(Kind::Error) + dialogs.texts(Kind::Message), QStringList());
                EXPECT_EQ(count().toInt(), before.toInt() + 1);
                // The comparison runs in SQL, so the stored value must equal the expected one, not
                // merely print like it.
                EXPECT_EQ(last(QStringLiteral("%1 = %2").arg(QLatin1String(c.field),
                                                             c.takes.value(typed))),
                          QStringLiteral("1"));
            } else {
                EXPECT_EQ(dialogs.texts(Kind::Error) + dialogs.texts(Kind::Message),
                          QStringList{c.otherwise.value(typed, c.message)});
                EXPECT_EQ(sprays().state(), fb::db::Dataset::State::Insert);
                ASSERT_TRUE(grid()->isEditingCell());
                EXPECT_EQ(editor->text(), typed);
                EXPECT_TRUE(sentStarting(QStringLiteral("INSERT")).isEmpty());
                EXPECT_EQ(count(), before);
            }
            // Two Escapes bring the grid back to Browse before the next case. The assertion stops
            // the loop if they don't, since every later case starts from Browse.
            QTest::keyClick(grid(), Qt::Key_Escape);
            QTest::keyClick(grid(), Qt::Key_Escape);
            ASSERT_EQ(sprays().state(), fb::db::Dataset::State::Browse);
        }
    }
    EXPECT_EQ(brokenLinks(), QStringList());
}

TEST_F(SprayDiaryHostileInputTest, EveryTextIsStoredAndShownAsTypedOrCutAtTheColumnsWidth)
{
    const QString crops = one(QStringLiteral("select count(*) from Crop"));
    const char* cells[] = {"SprayConsultant", "SprayOperator", "SprayName", "SprayWeather",
                           "SprayComments"};
    for (const char* c : cells) {
        for (const auto& [label, text] : hostileTexts(50)) {
            SCOPED_TRACE(std::string(c) + " " + label);
            // Texts made only of whitespace are stored as null rather than as typed.
            const bool blank = text.trimmed().isEmpty();
            forget();
            newSpray();
            ASSERT_NE(pasteInto(grid(), QLatin1String(c), text), nullptr);
            // A chemical without a stored price takes the price away; sprayed, it is an
            // expense line too.
            type(grid(), "UnitCost", QStringLiteral("12.50"));
            type(grid(), "SpraySprayedDate", QStringLiteral("04/05/2008"));
            click(f().BtnSEnter);
            EXPECT_EQ(dialogs.texts(Kind::Error), QStringList());
            EXPECT_EQ(dialogs.texts(Kind::Message), QStringList());
            // Stored texts are cut to the column's 50 characters.
            const QString kept = blank ? QString() : text.left(50);
            EXPECT_EQ(last(QLatin1String(c)), blank ? QStringLiteral("null") : kept);
            // Enter leaves a fresh row; the stored one is shown above it.
            EXPECT_TRUE(shownIn(c).contains(kept));
            if (QLatin1String(c) == QLatin1String("SprayName")) {
                // SprayName also becomes the ExpName of the spray's expense line, so it must match
                // there too.
                EXPECT_EQ(one(QStringLiteral("select ifnull(ExpName, 'null') from Expenses where "
                                             "SprayId = (select max(SprayId) from Spray)")),
                          blank ? QStringLiteral("null") : kept);
            }
            // No text, however hostile, may change the Crop table.
            EXPECT_EQ(one(QStringLiteral("select count(*) from Crop")), crops);
            QTest::keyClick(grid(), Qt::Key_Escape);
            QTest::keyClick(grid(), Qt::Key_Escape);
            ASSERT_EQ(sprays().state(), fb::db::Dataset::State::Browse);
        }
    }
    EXPECT_EQ(brokenLinks(), QStringList());
}
