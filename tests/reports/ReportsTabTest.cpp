// The Reports tab as a grower sees it, and random use of its buttons.

#include "reports/ReportsTab.h"

#include "ReportsFixture.h"
#include "support/MonkeySeeds.h"

#include <QFrame>
#include <QLabel>

#include <random>

using fb::test::ReportsFixture;

// Adds the six report launchers, in their expected top-to-bottom order, to the Reports fixture.
class ReportsTabTest : public ReportsFixture
{
protected:
    QList<QPushButton*> buttons() const
    {
        return {f().BitBtnReport,    f().BtnFarmReport,  f().BtnFieldReport,
                f().BtnOutputReport, f().BtnCropSummary, f().BtnBusinessSummary};
    }
};

TEST_F(ReportsTabTest, SixBoldVerdanaButtonsStackAtTheRightOfThePicture)
{
    EXPECT_EQ(f().PageControlMain->tabText(f().PageControlMain->indexOf(f().TabReport)),
              QStringLiteral(" Reports "));
    EXPECT_EQ(f().PanelReport->frameShadow(), QFrame::Sunken);
    // The picture beside the buttons must be loaded, since an empty pixmap would make its geometry
    // check meaningless.
    ASSERT_FALSE(f().ImageReport->pixmap().isNull());
    EXPECT_TRUE(f().ImageReport->hasScaledContents());

    QStringList captions;
    int lastTop = -1;
    for (QPushButton* button : buttons()) {
        SCOPED_TRACE(button->objectName().toStdString());
        captions << button->text();
        EXPECT_TRUE(button->isVisible());
        EXPECT_EQ(button->size(), QSize(127, 33));
        EXPECT_EQ(button->font().family(), QStringLiteral("Verdana"));
        EXPECT_TRUE(button->font().bold());
        // Each top must be strictly below the previous one, so the list order is the on-screen
        // order. Starting lastTop at -1 lets a first button at y = 0 pass.
        EXPECT_GT(button->y(), lastTop);
        lastTop = button->y();
        // At the panel's right edge, right of the picture.
        EXPECT_GE(button->x(), f().ImageReport->geometry().right());
        // The button's right edge must lie within 20 pixels of the panel's right edge.
        EXPECT_GT(button->x() + button->width(), f().PanelReport->width() - 20);
    }
    EXPECT_EQ(captions, (QStringList{"Furrowbook", "Farm Report", "Field Report", "Output Report",
                                     "Crop Summary", "Bus Summary"}));

    // The gross-margin report's launcher: without a crop the Expenses tab's action says so.
    click(f().BitBtnReport);
    // No crop has been picked yet, so the launcher refuses: nothing is previewed and exactly one
    // message is shown.
    EXPECT_EQ(preview.count(), 0);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Please select a crop")});
}

// Parameterised by a seed, so each seed replays the same 40 random steps.
class ReportsMonkeyTest : public ReportsTabTest, public ::testing::WithParamInterface<unsigned>
{};

/**
 * Random picks in the selection bar and clicks on the report buttons: every click either shows
 * one report whose context label names what is chosen, or one of the launchers' messages; no
 * error ever reaches the error display.
 */
TEST_P(ReportsMonkeyTest, EveryClickShowsAReportOrAMessage)
{
    std::mt19937 random(GetParam());
    // any(n) returns 0 to n-1 from the generator modulo n. n must be positive, which is why an
    // empty list is skipped before picking from it.
    const auto any = [&](int n) { return int(random() % unsigned(n)); };
    const QStringList messages{
        "Please select a year and a farm", "Please select a farm and paddock",
        "Please select a Year and a Business", "Please select a crop", "Please select a year"};
    for (int step = 0; step < 40; ++step) {
        SCOPED_TRACE(step);
        fb::ui::IdComboBox* lists[] = {f().CBSelectSeason, f().CBSelectBus, f().CBSelectFarm,
                                       f().CBSelectPaddock, f().CBSelectCrop};
        fb::ui::IdComboBox* list = lists[any(5)];
        if (list->count() > 0)
            userPicks(list, list->itemText(any(list->count())));
        // Clears the log, the shown dialogs and the previews, so that only the click below is
        // judged.
        forget();

        QPushButton* button = buttons()[any(6)];
        click(button);
        EXPECT_EQ(dialogs.count(Kind::Error), 0) << dialogs.texts().join(u'|').toStdString();
        // A report was shown, so the launcher must not also have shown a message.
        if (preview.count() == 1) {
            EXPECT_TRUE(dialogs.texts().isEmpty());
            if (button == f().BitBtnReport) {
                // The gross margin report's fifth title text is Farm/Paddock/Crop, as in
                // "Kellys/Back Creek/Barley". value(4) yields an empty string if the band holds
                // fewer texts.
                EXPECT_EQ(firstPage("TitleBand1").value(4), f().CBSelectFarm->currentText() + u'/' +
                                                                f().CBSelectPaddock->currentText() +
                                                                u'/' +
                                                                f().CBSelectCrop->currentText());
                continue;
            }
            // The second title text starts with the business name for the two summaries and with
            // the farm name otherwise, as in "Kellys 2007-08".
            const QString context = firstPage("TitleBand1").value(1);
            EXPECT_TRUE(
                context.startsWith(button == f().BtnCropSummary || button == f().BtnBusinessSummary
                                       ? f().CBSelectBus->currentText()
                                       : f().CBSelectFarm->currentText()))
                << context.toStdString();
        } else {
            EXPECT_EQ(preview.count(), 0);
            // A refused click must show exactly one message, and it must be one of the launchers'
            // known texts.
            ASSERT_EQ(dialogs.texts().size(), 1);
            EXPECT_TRUE(messages.contains(dialogs.texts().first()))
                << dialogs.texts().first().toStdString();
        }
    }
}

// One test instance per seed from monkeySeeds().
INSTANTIATE_TEST_SUITE_P(Seeds, ReportsMonkeyTest, ::testing::ValuesIn(fb::test::monkeySeeds()));
