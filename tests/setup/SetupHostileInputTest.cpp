/*
 * Feeds awkward text into the name, comment and size cells of the four Setup levels and checks
 * what reaches the database and what the grid shows. pages() pairs each level's table, id column,
 * text columns and optional size column with its page, grid, buttons and dataset; last() reads one
 * value or expression from the row with the highest id, and shownIn() reads a grid column as
 * strings. The first test expects every text to be stored and shown, cut to 50 characters, or
 * stored as null when blank. The second expects each size to be either stored as a known figure or
 * refused with one message, with the cell still open and nothing inserted.
 */
#include "setup/SetupFixture.h"
#include "support/HostileInputs.h"

#include <QLineEdit>

using fb::test::hostileTexts;
using fb::test::notFigures;
using fb::test::pasteInto;
using fb::test::SetupFixture;

namespace {

/** One level of the Setup tab: its page, grid, buttons, table and the cells that take text. */
struct Level
{
    // Table the level's rows are counted in and read back from by last().
    const char* table;
    // Id column; last() orders by it descending, so it reads the row with the highest id.
    const char* id;
    // Cells that take the pasted texts; the size test also types "Sized" into the first one so
    // that only the size can be refused.
    std::vector<const char*> texts;
    // Paddock and Crop set this; the text test types 10 into it so the new row can be submitted.
    const char* size; // the area a new row needs, or none
};

} // namespace

/** Riverbend Grains, Home Block, River Flat chosen, on the Setup tab. */
class SetupHostileInputTest : public SetupFixture
{
protected:
    void SetUp() override
    {
        SetupFixture::SetUp();
        pick(QStringLiteral("Riverbend Grains"), QStringLiteral("Home Block"),
             QStringLiteral("River Flat"));
    }
    struct Page
    {
        Level level;
        QWidget* page;
        fb::ui::DbGrid* grid;
        QPushButton* append;
        QPushButton* submit;
        fb::db::Dataset* rows;
    };
    // The order is relied on: the size test takes entries 2 and 3 as the Paddock and Crop levels.
    std::vector<Page> pages() const
    {
        return {
            {{"Business", "BusId", {"BusName", "BusComment"}, nullptr},
             f().TabBus,
             f().DBGridBus,
             f().BtnBAppend,
             f().BtnBSubmit,
             dm().ADODataSetBus},
            {{"Farm", "FarmId", {"FarmName", "FarmComment"}, nullptr},
             f().TabFarm,
             f().DBGridFarm,
             f().BtnFAppend,
             f().BtnFSubmit,
             dm().ADODataSetFarm},
            {{"Paddock", "PaddockId", {"PaddockName"}, "PaddockSize"},
             f().TabPaddock,
             f().DBGridPad,
             f().BtnPAppend,
             f().BtnPSubmit,
             dm().ADODataSetPad},
            {{"Crop", "CropId", {"CropName"}, "CropSize"},
             f().TabCrop,
             f().DBGridCrop,
             f().BtnCAppend,
             f().BtnCSubmit,
             dm().ADODataSetCrop},
        };
    }
    QString last(const Level& level, const QString& what) const
    {
        // The argument is placed into the select list as it stands, so it may be an expression:
        // "PaddockSize = 1250" gives "1" when the stored size equals 1250. ifnull turns a SQL null
        // into the text "null", so a null can be told apart from an empty string.
        return rawQuery(QStringLiteral("select ifnull(%1, 'null') from %2 order by %3 desc limit 1")
                            .arg(what, QLatin1String(level.table), QLatin1String(level.id)))
            .value(0);
    }
    static QStringList shownIn(const fb::ui::DbGrid* grid, const char* field)
    {
        QStringList texts;
        // The column is found by field name, so the check does not depend on where the column sits
        // in the grid.
        const int column = grid->column(QLatin1String(field))->index();
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            texts << grid->model()->index(row, column).data().toString();
        return texts;
    }
};

TEST_F(SetupHostileInputTest, EveryNameAndCommentIsStoredAndShownAsTypedOrCutAtTheWidth)
{
    for (const Page& p : pages()) {
        // A new business resets the selection bar.
        pick(QStringLiteral("Riverbend Grains"), QStringLiteral("Home Block"),
             QStringLiteral("River Flat"));
        showPage(p.page);
        for (const char* field : p.level.texts) {
            // Each labelled text from hostileTexts(50); 50 is also the width the expected value is
            // cut to below.
            for (const auto& [label, text] : hostileTexts(50)) {
                SCOPED_TRACE(std::string(field) + " " + label);
                const int before = count(QLatin1String(p.level.table));
                dialogs.clearShown();
                click(p.append);
                // A null editor means no cell could be opened for the field, and the level cannot
                // be tested further.
                ASSERT_NE(pasteInto(p.grid, QLatin1String(field), text), nullptr);
                if (p.level.size)
                    type(p.grid, p.level.size, QStringLiteral("10"));
                click(p.submit);
                // No error or message dialog may follow a submit, whatever the text.
                EXPECT_EQ(dialogs.texts(Kind::Error) + dialogs.texts(Kind::Message), QStringList());
                EXPECT_EQ(count(QLatin1String(p.level.table)), before + 1);
                // A text that trims to nothing is expected as SQL null and as an empty string in
                // the grid; any other text is cut to its first 50 characters, so a 60-character
                // text keeps its first 50.
                const bool blank = text.trimmed().isEmpty();
                const QString kept = blank ? QString() : text.left(50);
                EXPECT_EQ(last(p.level, QLatin1String(field)),
                          blank ? QStringLiteral("null") : kept);
                EXPECT_TRUE(shownIn(p.grid, field).contains(kept));
                // A row still being edited or inserted is cancelled, so the next append starts in
                // Browse state.
                if (p.rows->state() != fb::db::Dataset::State::Browse)
                    QTest::keyClick(p.grid, Qt::Key_Escape);
                ASSERT_EQ(p.rows->state(), fb::db::Dataset::State::Browse);
            }
        }
    }
    // The statements that carried them were whole: every table is still there.
    EXPECT_GE(count(QStringLiteral("Crop")), 1);
}

TEST_F(SetupHostileInputTest, SizesAreRefusedInWordsAndKeptInTheirCellOrTakenExactly)
{
    const std::vector<Page> all = pages();
    for (const Page& p : {all[2], all[3]}) {
        pick(QStringLiteral("Riverbend Grains"), QStringLiteral("Home Block"),
             QStringLiteral("River Flat"));
        showPage(p.page);
        // Built from the column's shown title, so the expected refusal follows whatever heading
        // the grid gives the column.
        const QString message = p.grid->column(QLatin1String(p.level.size))->shownTitle() +
                                QStringLiteral(" must be a number, for example 40.5");
        // Each accepted text maps to the value the stored size is compared with in SQL: "1,250.00"
        // is compared with 1250 and "99999999999999999999" with 1e20. Any text that is not a key
        // is expected to be refused.
        QMap<QString, QString> taken = {{"0", "0"},           {"0.0001", "0.0001"},
                                        {"1,250.00", "1250"}, {"-5", "-5"},
                                        {"1e12", "1e12"},     {"99999999999999999999", "1e20"}};
        // "29/02/2008" is not a key, so a date must be refused like the other non-figures.
        for (const QString& typed : notFigures() + taken.keys() + QStringList{"29/02/2008"}) {
            SCOPED_TRACE(std::string(p.level.table) + " " + typed.toStdString());
            const int before = count(QLatin1String(p.level.table));
            clearLog();
            dialogs.clearShown();
            click(p.append);
            type(p.grid, p.level.texts.front(), QStringLiteral("Sized"));
            QLineEdit* editor = pasteInto(p.grid, QLatin1String(p.level.size), typed);
            ASSERT_NE(editor, nullptr);
            click(p.submit);
            QStringList said = dialogs.texts(Kind::Error) + dialogs.texts(Kind::Message);
            // One refusal shown by more than one dialog counts once.
            said.removeDuplicates();
            if (taken.contains(typed)) {
                EXPECT_EQ(said, QStringList());
                EXPECT_EQ(count(QLatin1String(p.level.table)), before + 1);
                // Compares inside SQL rather than as text, so the check does not depend on how the
                // stored number is formatted.
                EXPECT_EQ(last(p.level, QStringLiteral("%1 = %2").arg(QLatin1String(p.level.size),
                                                                      taken.value(typed))),
                          QStringLiteral("1"));
            } else {
                EXPECT_EQ(said, QStringList{message});
                EXPECT_EQ(count(QLatin1String(p.level.table)), before);
                // After a refusal the cell editor is still open, still holds exactly what was
                // pasted, and no INSERT has been sent since the log was cleared.
                ASSERT_TRUE(p.grid->isEditingCell());
                EXPECT_EQ(editor->text(), typed);
                EXPECT_TRUE(sent().filter(QStringLiteral("INSERT")).isEmpty());
            }
            // Escape is pressed up to twice, each time only while the dataset is still outside
            // Browse, so a refused row is cancelled before the next candidate.
            if (p.rows->state() != fb::db::Dataset::State::Browse)
                QTest::keyClick(p.grid, Qt::Key_Escape);
            if (p.rows->state() != fb::db::Dataset::State::Browse)
                QTest::keyClick(p.grid, Qt::Key_Escape);
            ASSERT_EQ(p.rows->state(), fb::db::Dataset::State::Browse);
        }
    }
}
