/*
 * Puts hostile and malformed text into the Expenses grid for one fixed crop and category, and
 * checks whether each entry is stored exactly or refused. SetUp chooses the crop, shows the tab
 * and picks Seed, then calls forget() before any test runs. newLine fills a line that would be
 * accepted; pasteInto then overwrites one cell. count() before and after a post, together with the
 * log of sent statements, shows whether anything was inserted. Names are stored as typed, cut at
 * 50 characters, or left null when blank. Figures that do not convert give exactly one refusal and
 * keep the line in Insert. Edge figures are stored exactly.
 */
#include "finance/FinanceFixture.h"
#include "support/HostileInputs.h"

using fb::test::FinanceFixture;
using fb::test::hostileTexts;
using fb::test::notFigures;
using fb::test::pasteInto;

/** River Flat's oats of 2007-08 (crop 3, 12.5 ha), category Seed, on the Expenses tab. */
class ExpensesHostileInputTest : public FinanceFixture
{
protected:
    void SetUp() override
    {
        FinanceFixture::SetUp();
        choose(QStringLiteral("Home Block"), QStringLiteral("River Flat"));
        showTab(f().TabExpenses);
        userPicks(f().ComboBoxCatE, QStringLiteral("Seed"));
        forget();
    }
    fb::ui::DbGrid* grid() const { return f().DBGridExp; }
    // The number of rows in the whole Expenses table, as text; tests compare it before and after a
    // post.
    QString count() const { return one(QStringLiteral("select count(*) from Expenses")); }
    QString last(const QString& what) const
    {
        // Works out an expression on the newest line, the highest ExpenseID. ifnull turns a null
        // into the text 'null' so it can be compared. Given "UnitCost = 0.0001" it returns 1 when
        // the stored value matches.
        return one(QStringLiteral("select ifnull(%1, 'null') from Expenses order by ExpenseID "
                                  "desc limit 1")
                       .arg(what));
    }
    void newLine()
    {
        // Unit cost 2 x quantity 1 on 1 ha is accepted, so only the cell overwritten afterwards
        // can make the post fail.
        click(f().BtnNewExp);
        type(grid(), "ExpName", QStringLiteral("Seed wheat"));
        type(grid(), "UnitCost", QStringLiteral("2"));
        type(grid(), "ExpQuantity", QStringLiteral("1"));
        type(grid(), "ExpPadSize", QStringLiteral("1"));
    }
    void expectNoDialog()
    {
        // Checks that neither an error dialog nor a message dialog was shown.
        EXPECT_EQ(dialogs.texts(Kind::Error), QStringList());
        EXPECT_EQ(dialogs.texts(Kind::Message), QStringList());
    }
};

TEST_F(ExpensesHostileInputTest, EveryNameIsStoredAndShownAsTypedOrCutAtTheColumnsWidth)
{
    // The number of crops is taken first, so the loop can show that no pasted name changed the
    // Crop table.
    const QString crops = one(QStringLiteral("select count(*) from Crop"));
    for (const auto& [label, text] : hostileTexts(50)) {
        SCOPED_TRACE(label);
        forget();
        click(f().BtnNewExp);
        // pasteInto returns the cell's editor, or null if it could not open one.
        ASSERT_NE(pasteInto(grid(), QStringLiteral("ExpName"), text), nullptr);
        type(grid(), "UnitCost", QStringLiteral("2"));
        type(grid(), "ExpQuantity", QStringLiteral("1"));
        type(grid(), "ExpPadSize", QStringLiteral("1"));
        click(f().BtnESubmit);
        expectNoDialog();
        EXPECT_EQ(lines().state(), fb::db::Dataset::State::Browse);
        // A name of blanks is no name: the line is stored without one.
        const bool blank = text.trimmed().isEmpty();
        // The grid and the database both keep at most the first 50 characters. A name of blanks is
        // shown as empty and stored as null.
        EXPECT_EQ(cell(grid(), lines().currentIndex(), "ExpName"),
                  blank ? QString() : text.left(50));
        EXPECT_EQ(last(QStringLiteral("ExpName")), blank ? QStringLiteral("null") : text.left(50));
        EXPECT_EQ(one(QStringLiteral("select count(*) from Crop")), crops);
    }
}

TEST_F(ExpensesHostileInputTest, FiguresThatDoNotConvertAreRefusedInWordsAndTheLineKept)
{
    // %1 is filled with the figure that overflows: the cost per ha when the quantity is too big,
    // the total when the area is too big.
    const QString beyond = QStringLiteral("The expense line \"Seed wheat\" of 04/05/2008 cannot be "
                                          "saved: its %1 is more than the database can hold. "
                                          "Please check the quantity, crop area and unit cost.");
    // Each field's refusal for any text from notFigures(), plus cases of its own that carry their
    // own refusal and, optionally, the text the cell then shows.
    struct Cell
    {
        const char* field;
        QString message;
        std::vector<fb::test::FigureCase> more;
    };
    // Twenty nines is beyond money as a unit cost, so it is refused with the range. As a quantity
    // or an area it converts, so the line is refused for overflowing and the cell shows 1E20. 1e12
    // is no amount and no date.
    const Cell cells[] = {
        {"UnitCost",
         QStringLiteral("Unit Cost must be an amount, for example 12.50"),
         {{QStringLiteral("99999999999999999999"),
           QStringLiteral("Unit Cost must be an amount between -922,337,203,685,477.58 and "
                          "922,337,203,685,477.58")},
          {QStringLiteral("1e12"),
           QStringLiteral("Unit Cost must be an amount, for example 12.50")}}},
        {"ExpQuantity",
         QStringLiteral("Quantity must be a number, for example 40.5"),
         {{QStringLiteral("99999999999999999999"), beyond.arg(QStringLiteral("cost per ha")),
           QStringLiteral("1E20")}}},
        {"ExpPadSize",
         QStringLiteral("Crop Area must be a number, for example 40.5"),
         {{QStringLiteral("99999999999999999999"), beyond.arg(QStringLiteral("total")),
           QStringLiteral("1E20")}}},
        {"ExpDate",
         QStringLiteral("Date must be a date, for example 25/03/2008"),
         {{QStringLiteral("1e12"), QStringLiteral("Date must be a date, for example 25/03/2008")},
          {QStringLiteral("-5"), QStringLiteral("Date must be a date, for example 25/03/2008")}}},
    };
    for (const Cell& c : cells) {
        // The field's own cases come first, then every text from notFigures() with the field's
        // general refusal.
        std::vector<fb::test::FigureCase> cases = c.more;
        for (const QString& text : notFigures()) {
            // Points between numbers separate a date's parts: 1 February 2003.
            if (QLatin1String(c.field) != QLatin1String("ExpDate") || text != u"1.2.3")
                cases.push_back({text, c.message});
        }
        // typed is what is pasted, refusal the one text expected, and shownAs what the cell shows
        // if the editor has closed; empty means the typed text.
        for (const auto& [typed, refusal, shownAs] : cases) {
            SCOPED_TRACE(std::string(c.field) + " " + typed.toStdString());
            const QString before = count();
            newLine();
            forget();
            QLineEdit* editor = pasteInto(grid(), QLatin1String(c.field), typed);
            ASSERT_NE(editor, nullptr);
            click(f().BtnESubmit);
            // The refusal comes in words (an error dialog for the cell, a message for the line),
            // once for the one click.
            const QStringList said = dialogs.texts(Kind::Error) + dialogs.texts(Kind::Message);
            // A single-element list: exactly one refusal over errors and messages together.
            EXPECT_EQ(said, QStringList{refusal});
            EXPECT_EQ(lines().state(), fb::db::Dataset::State::Insert);
            // If the editor is still open the typed text stays in it; otherwise the grid cell
            // shows typed or shownAs, such as 1E20 for twenty nines.
            if (grid()->cellEditor())
                EXPECT_EQ(editor->text(), typed);
            else
                EXPECT_EQ(cell(grid(), lines().currentIndex(), c.field),
                          shownAs.isEmpty() ? typed : shownAs);
            EXPECT_TRUE(sentStarting(QStringLiteral("INSERT")).isEmpty());
            EXPECT_EQ(count(), before);
            // Two Escapes must bring the dataset back to Browse before the next case begins, as
            // the ASSERT below requires.
            QTest::keyClick(grid(), Qt::Key_Escape);
            QTest::keyClick(grid(), Qt::Key_Escape);
            ASSERT_EQ(lines().state(), fb::db::Dataset::State::Browse);
        }
    }
}

TEST_F(ExpensesHostileInputTest, EdgeFiguresAndOddButPossibleAreasAreTakenExactly)
{
    struct Taken
    {
        const char* field;
        QString typed;
        QString stored;
    };
    // Zero, a ten-thousandth and thousands written with commas are accepted in all three figure
    // fields. A negative area and 1e12 are accepted as an area, although 1e12 is refused as a unit
    // cost. "1.2.3" is read as day.month.year.
    const Taken taken[] = {
        {"UnitCost", QStringLiteral("0"), QStringLiteral("0")},
        {"UnitCost", QStringLiteral("0.0001"), QStringLiteral("0.0001")},
        {"UnitCost", QStringLiteral("1,250.00"), QStringLiteral("1250")},
        {"ExpQuantity", QStringLiteral("0"), QStringLiteral("0")},
        {"ExpQuantity", QStringLiteral("0.0001"), QStringLiteral("0.0001")},
        {"ExpQuantity", QStringLiteral("1,250.00"), QStringLiteral("1250")},
        {"ExpPadSize", QStringLiteral("0"), QStringLiteral("0")},
        {"ExpPadSize", QStringLiteral("0.0001"), QStringLiteral("0.0001")},
        {"ExpPadSize", QStringLiteral("1,250.00"), QStringLiteral("1250")},
        {"ExpPadSize", QStringLiteral("-5"), QStringLiteral("-5")},
        {"ExpPadSize", QStringLiteral("1e12"), QStringLiteral("1e12")},
        {"ExpDate", QStringLiteral("29/02/2008"), QStringLiteral("'2008-02-29 00:00:00'")},
        {"ExpDate", QStringLiteral("1.2.3"), QStringLiteral("'2003-02-01 00:00:00'")},
    };
    for (const Taken& t : taken) {
        SCOPED_TRACE(std::string(t.field) + " " + t.typed.toStdString());
        const QString before = count();
        newLine();
        forget();
        ASSERT_NE(pasteInto(grid(), QLatin1String(t.field), t.typed), nullptr);
        click(f().BtnESubmit);
        expectNoDialog();
        EXPECT_EQ(lines().state(), fb::db::Dataset::State::Browse);
        // Exactly one new row, compared as numbers.
        EXPECT_EQ(count().toInt(), before.toInt() + 1);
        // For each case the stored value must equal t.stored; dates are compared as quoted SQL
        // text.
        EXPECT_EQ(last(QStringLiteral("%1 = %2").arg(QLatin1String(t.field), t.stored)),
                  QStringLiteral("1"));
    }
}
