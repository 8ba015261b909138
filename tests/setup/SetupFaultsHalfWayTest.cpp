#include "setup/SetupFixture.h"

#include <QFile>

using fb::test::SetupFixture;

namespace {

/** The actions of the Setup tab that send several statements. */
enum class SetupAction
{
    BusinessDelete,
    FarmDelete,
    FieldDelete,
    CropDelete,
    NewBusiness
};
const char* const actionNames[] = {"BusinessDelete", "FarmDelete", "FieldDelete", "CropDelete",
                                   "NewBusiness"};

} // namespace

/**
 * A multi-statement action of the Setup tab fails at one of its statements: the database is left
 * exactly as it was, the error is shown in words, the lists and the grid show what is stored, and
 * the same action then goes through.
 */
class SetupFaultsHalfWayTest : public SetupFixture, public ::testing::WithParamInterface<int>
{
protected:
    SetupAction action() const { return SetupAction(GetParam()); }
    const char* name() const { return actionNames[GetParam()]; }

    /** The dataset of the action's page. */
    fb::db::Dataset& page() const
    {
        switch (action()) {
        case SetupAction::FarmDelete:
            return *dm().ADODataSetFarm;
        case SetupAction::FieldDelete:
            return *dm().ADODataSetPad;
        case SetupAction::CropDelete:
            return *dm().ADODataSetCrop;
        default:
            return *dm().ADODataSetBus;
        }
    }
    /** Brings the tab to where the action starts. */
    void prepare()
    {
        const QString riverbend = QStringLiteral("Riverbend Grains");
        switch (action()) {
        case SetupAction::BusinessDelete:
            return prepareTab(f().TabBus, riverbend, QStringLiteral("Home Block"),
                              QStringLiteral("Top Paddock"));
        case SetupAction::FarmDelete:
            return prepareTab(f().TabFarm, riverbend, QStringLiteral("Kellys"));
        case SetupAction::FieldDelete:
            return prepareTab(f().TabPaddock, riverbend, QStringLiteral("Home Block"),
                              QStringLiteral("Top Paddock"));
        case SetupAction::CropDelete:
            return prepareTab(f().TabCrop, riverbend, QStringLiteral("Kellys"),
                              QStringLiteral("Back Creek"));
        case SetupAction::NewBusiness:
            return prepareTab(f().TabBus, riverbend);
        }
    }
    /** The user's action with its answers queued; also its next attempt. */
    void act()
    {
        switch (action()) {
        case SetupAction::BusinessDelete:
            return deleteWith(f().BtnBDel);
        case SetupAction::FarmDelete:
            return deleteWith(f().BtnFDel);
        case SetupAction::FieldDelete:
            return deleteWith(f().BtnPDel);
        case SetupAction::CropDelete:
            return deleteWith(f().BtnCDel);
        case SetupAction::NewBusiness:
            return enterNewBusiness();
        }
    }
    void prepareTab(QWidget* page, const QString& bus, const QString& farm = QString(),
                    const QString& field = QString())
    {
        showPage(page);
        pick(bus, farm, field);
    }
    void deleteWith(QPushButton* button)
    {
        answerYesTwice();
        click(button);
    }
    void enterNewBusiness()
    {
        if (dm().ADODataSetBus->state() != fb::db::Dataset::State::Insert) {
            click(f().BtnBAppend);
            type(f().DBGridBus, "BusName", QStringLiteral("Acme"));
        }
        click(f().BtnBSubmit);
    }

protected:
    /** The injected error in its own words, or the message a failed list read gives. */
    bool saidInWords() const
    {
        return dialogs.texts(Kind::Error) == QStringList{QStringLiteral("Injected failure")} ||
               dialogs.texts(Kind::Message)
                   .contains(QStringLiteral("Lost connection, please check internet and click "
                                            "menu File - Reconnect"));
    }
    static bool isPlaceholder(const QString& text)
    {
        return QStringList{"BUSINESS", "FARM", "FIELD", "CROP"}.contains(text);
    }
    /** The same lists and rows; a choice may have gone back to its placeholder. */
    static bool sameLists(const QStringList& now, const QStringList& expected)
    {
        for (qsizetype i = 0; i < now.size(); ++i)
            if (now[i] != expected[i] && !(i >= 1 && i <= 4 && isPlaceholder(now[i])))
                return false;
        return true;
    }
    /** No choice and no list item that is not stored; a list a failed read emptied may be short. */
    static bool showsOnlyStored(const QStringList& now, const QStringList& stored)
    {
        for (qsizetype i = 1; i <= 4; ++i)
            if (!isPlaceholder(now[i]) && !stored[i + 4].split(u',').contains(now[i]))
                return false;
        for (qsizetype i = 5; i <= 8; ++i)
            for (const QString& item : now[i].split(u',', Qt::SkipEmptyParts))
                if (!stored[i].split(u',').contains(item))
                    return false;
        return now[9].toInt() <= stored[9].toInt();
    }

    /** Every row of the tables the Setup actions touch, column by column. */
    QStringList storedRows() const
    {
        QStringList out;
        for (const char* table : {"Business", "Users", "Farm", "Paddock", "Crop", "Revenue",
                                  "Expenses", "Spray", "Fertilizer", "StoredCosts"}) {
            const QString name = QLatin1String(table);
            QStringList columns;
            for (const QString& column :
                 rawQuery(QStringLiteral("select name from pragma_table_info('%1')").arg(name)))
                columns << QStringLiteral("quote(\"%1\")").arg(column);
            const QString sql = QStringLiteral("select %1 from %2 order by 1")
                                    .arg(columns.join(QStringLiteral("||'|'||")), name);
            for (const QString& row : rawQuery(sql))
                out << name + u':' + row;
        }
        return out;
    }

    /** The choices, the selection lists and the page grid's row count as the user sees them. */
    QStringList shown() const
    {
        QStringList out = texts();
        for (const QComboBox* list :
             {f().CBSelectBus, f().CBSelectFarm, f().CBSelectPaddock, f().CBSelectCrop})
            out << itemsOf(list).join(u',');
        // A row the user is still entering is on screen, not stored.
        const bool entering = page().state() == fb::db::Dataset::State::Insert;
        out << QString::number(page().recordCount() - (entering ? 1 : 0));
        return out;
    }
};

TEST_P(SetupFaultsHalfWayTest,
       FailingAtEachStatementLeavesBeforeOrAfterAndTheNextAttemptGoesThrough)
{
    // Each run starts from the same file: the window is closed and the file put back.
    keepPristineFiles();
    const auto restart = [&] {
        restorePristineFiles();
        startAsTrial();
        activate();
        prepare();
    };

    restart();
    const QStringList before = storedRows();
    const QStringList shownBefore = shown();
    clearLog();
    act();
    ASSERT_EQ(dialogs.count(Kind::Error), 0) << name();
    const qsizetype statements = sent().size();
    const QStringList after = storedRows();
    const QStringList shownAfter = shown();
    ASSERT_NE(after, before) << name();
    RecordProperty("statements", int(statements));

    for (int n = 1; n <= statements; ++n) {
        restart();
        clearLog();
        dialogs.clearShown();
        fb::test::failAtCommand(*dm().FurrowbookConnection, n);
        act();
        dm().FurrowbookConnection->setCommandObserver(nullptr);
        const QString at = QStringLiteral("%1 failing at %2: %3")
                               .arg(QLatin1String(name()))
                               .arg(n)
                               .arg(sent().value(n - 1).left(80));
        const std::string where = at.toStdString();
        EXPECT_FALSE(dm().FurrowbookConnection->inTransaction()) << where;
        if (storedRows() == after) {
            // Failed in a read after the commit: the error is said, and nothing gone is shown.
            EXPECT_TRUE(saidInWords()) << where;
            EXPECT_TRUE(showsOnlyStored(shown(), shownAfter)) << where << "\n"
                                                              << shown().join(u'|').toStdString();
            continue;
        }
        EXPECT_EQ(dialogs.texts(Kind::Error), QStringList{QStringLiteral("Injected failure")})
            << where;
        EXPECT_EQ(storedRows(), before) << where;
        EXPECT_TRUE(sameLists(shown(), shownBefore)) << where << "\n"
                                                     << shown().join(u'|').toStdString();
        clearLog();
        dialogs.clearShown();
        act();
        EXPECT_EQ(dialogs.count(Kind::Error), 0) << where;
        EXPECT_EQ(storedRows(), after) << where;
        EXPECT_TRUE(sameLists(shown(), shownAfter)) << where << "\n"
                                                    << shown().join(u'|').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EachAction, SetupFaultsHalfWayTest,
                         ::testing::Range(0, int(std::size(actionNames))),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return std::string(actionNames[param.param]);
                         });
