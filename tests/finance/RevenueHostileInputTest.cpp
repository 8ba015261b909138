/*
 * Feeds hostile text into the Revenue grid of the test field's 2007-08 wheat and checks what is
 * stored, shown or refused. The fixture's SetUp picks the crop. newLine opens a line with yield 2
 * and unit price 100, so only the cell under test can make the submit fail. The name test pastes
 * each text from hostileTexts(50). The figure test builds, for each cell, a map from typed text to
 * the expected refusal, kept text or stored SQL literal. It then submits once per entry and
 * escapes back to Browse before the next entry.
 */
#include "finance/RevenueFixture.h"
#include "support/HostileInputs.h"

#include <QMap>

using fb::test::hostileTexts;
using fb::test::notFigures;
using fb::test::pasteInto;
using fb::test::RevenueFixture;

/** The test field's wheat of 2007-08 (12.5 ha, no lines) on the Revenue tab. */
class RevenueHostileInputTest : public RevenueFixture
{
protected:
    void SetUp() override
    {
        RevenueFixture::SetUp();
        pickCrop(QStringLiteral("Wheat"));
    }
    fb::ui::DbGrid* grid() const { return f().DBGridRev; }
    // Evaluates the given SQL expression on the newest Revenue row, the one with the highest
    // RevenueId. A NULL result comes back as the text 'null', so a NULL name can be compared with
    // a string.
    QString last(const QString& what) const
    {
        return rawQuery(QStringLiteral("select ifnull(%1, 'null') from Revenue order by RevenueId "
                                       "desc limit 1")
                            .arg(what))
            .value(0);
    }
    // The area comes from the crop's 12.5 ha default. The yield and price set here make every new
    // line valid, so a refusal can only come from the cell pasted afterwards.
    void newLine()
    {
        click(f().BtnNewRev);
        type("RevYield", QStringLiteral("2"));
        type("UnitCost", QStringLiteral("100"));
    }
};

TEST_F(RevenueHostileInputTest, EveryNameIsStoredAndShownAsTypedOrCutAtTheColumnsWidth)
{
    // The crop count is taken once, so each pass can check that no pasted name, however it is
    // written, changes the Crop table.
    const QString crops = rawQuery(QStringLiteral("select count(*) from Crop")).value(0);
    for (const auto& [label, text] : hostileTexts(50)) {
        SCOPED_TRACE(label);
        // Clears the dialogs and statements of the previous pass, so each text is judged only by
        // what its own submit says.
        forget();
        newLine();
        ASSERT_NE(pasteInto(grid(), QStringLiteral("RevName"), text), nullptr);
        click(f().BtnRSubmit);
        EXPECT_EQ(dialogs.texts(Kind::Error) + dialogs.texts(Kind::Message), QStringList());
        EXPECT_EQ(lines().state(), State::Browse);
        // A name of only whitespace is stored as NULL and shown as an empty cell. Any other name
        // is stored and shown cut to its first 50 characters.
        const bool blank = text.trimmed().isEmpty();
        EXPECT_EQ(last(QStringLiteral("RevName")), blank ? QStringLiteral("null") : text.left(50));
        EXPECT_TRUE(column("RevName").contains(blank ? QString() : text.left(50)));
        EXPECT_EQ(rawQuery(QStringLiteral("select count(*) from Crop")).value(0), crops);
    }
}

TEST_F(RevenueHostileInputTest, FiguresAreRefusedInWordsAndKeptInTheirCellOrTakenExactly)
{
    const QString huge = QStringLiteral("99999999999999999999");
    const QString beyond = QStringLiteral("The revenue line \"Wheat\" of 14/03/2009 cannot be "
                                          "saved: its revenue is more than the database can "
                                          "hold. Please check the unit price, yield and area.");
    const QString date = QStringLiteral("Date must be a date, for example 25/03/2008");
    struct Outcome
    {
        QString refusal; // empty: taken
        QString kept;    // what the open cell holds, or the row shows, after a refusal
        QString stored;  // SQL literal the stored line holds when taken
    };
    struct Cell
    {
        const char* field;
        QMap<QString, Outcome> cases;
    };
    // Every entry of notFigures, plus a date, is refused with the cell's message and kept as
    // typed. 0, 0.0001, the grouped 1,250.00 and -5 are taken, with 1,250.00 stored as 1250.
    // Entries from more are inserted last, so they replace a shared case with the same key.
    const auto number = [&](const QString& message, const QMap<QString, Outcome>& more) {
        QMap<QString, Outcome> cases;
        for (const QString& typed : notFigures() + QStringList{"29/02/2008"})
            cases.insert(typed, {message, typed, {}});
        for (const auto& [typed, stored] :
             std::initializer_list<std::pair<const char*, const char*>>{
                 {"0", "0"}, {"0.0001", "0.0001"}, {"1,250.00", "1250"}, {"-5", "-5"}})
            cases.insert(QLatin1String(typed), {{}, {}, QLatin1String(stored)});
        for (auto it = more.begin(); it != more.end(); ++it)
            cases.insert(it.key(), it.value());
        return cases;
    };
    // The date cell takes the text as typed, four year digits included, and six bare digits
    // in its mask's places ("290208" is 29/02/08); what is no date is refused and kept.
    QMap<QString, Outcome> dates;
    for (const QString& typed : notFigures() + QStringList{"0", "0.0001", "1,250.00", "-5", "1e12",
                                                           huge, "310208", "000000", "29022008"}) {
        dates.insert(typed, {date, typed, {}});
    }
    // These four are the only date texts taken. "1.2.3" is read day first as 1 February 2003, and
    // four-digit years are kept as typed, even 1908.
    dates.insert(QStringLiteral("1.2.3"), {{}, {}, QStringLiteral("'2003-02-01 00:00:00'")});
    dates.insert(QStringLiteral("29/02/2008"), {{}, {}, QStringLiteral("'2008-02-29 00:00:00'")});
    dates.insert(QStringLiteral("29/02/1908"), {{}, {}, QStringLiteral("'1908-02-29 00:00:00'")});
    dates.insert(QStringLiteral("290208"), {{}, {}, QStringLiteral("'2008-02-29 00:00:00'")});
    // 1e12 tells the area from the yield. As area it gives revenue 1e12 × 2 × 100 = 2e14, which
    // fits and is stored. As yield it gives 12.5 × 1e12 × 100 = 1.25e15, above
    // 922,337,203,685,477.58, so it is refused. The price refuses 1e12 as no amount, and refuses
    // huge by the money range.
    const Cell cells[] = {
        {"RevPadSize", number(QStringLiteral("Crop Area must be a number, for example 40.5"),
                              {{huge, {beyond, QStringLiteral("1E20"), {}}},
                               {QStringLiteral("1e12"), {{}, {}, QStringLiteral("1e12")}}})},
        {"RevYield",
         number(QStringLiteral("Yield must be a number, for example 40.5"),
                {{huge, {beyond, QStringLiteral("1E20"), {}}},
                 {QStringLiteral("1e12"), {beyond, QStringLiteral("1000000000000.00"), {}}}})},
        {"UnitCost", number(QStringLiteral("Unit Price must be an amount, for example 12.50"),
                            {{huge,
                              {QStringLiteral("Unit Price must be an amount between "
                                              "-922,337,203,685,477.58 and 922,337,203,685,477.58"),
                               huge,
                               {}}},
                             {QStringLiteral("1e12"),
                              {QStringLiteral("Unit Price must be an amount, for example 12.50"),
                               QStringLiteral("1e12"),
                               {}}}})},
        {"RevDate", dates},
    };
    for (const Cell& c : cells) {
        for (auto it = c.cases.begin(); it != c.cases.end(); ++it) {
            const QString& typed = it.key();
            const Outcome& o = it.value();
            SCOPED_TRACE(std::string(c.field) + " " + typed.toStdString());
            const int before = stored();
            newLine();
            // Forgets after newLine, so the statements and dialogs of opening the line do not
            // count, and only the submit's are checked.
            forget();
            // The editor is kept so that, after a refusal that leaves the cell open, its text can
            // still be read.
            QLineEdit* editor = pasteInto(grid(), QLatin1String(c.field), typed);
            ASSERT_NE(editor, nullptr);
            click(f().BtnRSubmit);
            // Said once, for the one click.
            const QStringList said = dialogs.texts(Kind::Error) + dialogs.texts(Kind::Message);
            if (o.refusal.isEmpty()) {
                EXPECT_EQ(said, QStringList());
                EXPECT_EQ(stored(), before + 1);
                // last() with "field = literal" returns 1 only when the stored value equals the
                // expected literal, for example RevPadSize = 1e12.
                EXPECT_EQ(last(QStringLiteral("%1 = %2").arg(QLatin1String(c.field), o.stored)),
                          QStringLiteral("1"));
            } else {
                EXPECT_EQ(said, QStringList{o.refusal});
                EXPECT_EQ(lines().state(), State::Insert);
                // A refusal while the cell is still open keeps the typed text in the editor. A
                // refusal at submit leaves the row showing its kept form, for example 1E20 for
                // huge.
                if (grid()->isEditingCell())
                    EXPECT_EQ(editor->text(), o.kept);
                else
                    EXPECT_EQ(cell(lines().currentIndex(), c.field), o.kept);
                // Proves no INSERT reached the connection, not merely that no row was written.
                EXPECT_TRUE(sent().filter(QStringLiteral("INSERT")).isEmpty());
                EXPECT_EQ(stored(), before);
            }
            // Two Escapes cover both outcomes, one for an open cell editor and one for the unsaved
            // line. The next case must start from Browse.
            QTest::keyClick(grid(), Qt::Key_Escape);
            QTest::keyClick(grid(), Qt::Key_Escape);
            ASSERT_EQ(lines().state(), State::Browse);
        }
    }
}
