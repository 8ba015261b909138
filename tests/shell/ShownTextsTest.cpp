// What the window system shows of the shell: the status bar's text and the windows' titles.

#include "platform/ui/LoginDialog.h"
#include "platform/ui/ModalWatcher.h"
#include "platform/ui/QtDialogs.h"
#include "shell/AboutBox.h"
#include "shell/MainForm2.h"
#include "support/MainWindowFixture.h"
#include "support/OnScreen.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTest>

#include <functional>

using fb::test::MainWindowFixture;
using fb::test::nativeTitle;
using fb::test::statusBarText;

// Hovers menus of the main window's menu bar and checks what is shown while doing so.
class ShownTextsTest : public MainWindowFixture
{
protected:
    /** Opens a menu of the menu bar with the mouse and moves the mouse over each of its items. */
    void hoverMenu(QMenu* menu, const std::function<void(const QString&)>& check)
    {
        QMenuBar* bar = form().menuBar();
        // Centre of the menu's title in the bar. It is hovered and checked first, then clicked to
        // open the menu.
        const QPoint title = bar->actionGeometry(menu->menuAction()).center();
        QTest::mouseMove(bar, title);
        check(menu->title());
        QTest::mouseClick(bar, Qt::LeftButton, {}, title);
        ASSERT_TRUE(menu->isVisible()) << menu->title().toStdString();
        for (QAction* item : menu->actions()) {
            // A separator or a hidden item cannot be hovered.
            if (item->isSeparator() || !item->isVisible())
                continue;
            QTest::mouseMove(menu, menu->actionGeometry(item).center());
            // Confirms the hover really made the item active before checking what the status bar
            // shows for it.
            ASSERT_EQ(menu->activeAction(), item);
            check(item->text());
        }
        // One Escape to the open menu and one to the bar, so the next menu starts with none open.
        QTest::keyClick(menu, Qt::Key_Escape);
        QTest::keyClick(bar, Qt::Key_Escape);
    }
};

// Qt shows a hovered action's status tip in the main window's status bar. The user text must stay
// there over the menus' titles and every item.
TEST_F(ShownTextsTest, TheStatusBarKeepsTheUserWhileTheMenusAreHovered)
{
    startAsTrial();
    ASSERT_EQ(statusBarText(*form().StatusBar1), QStringLiteral(" User: trial"));
    for (const char* name : {"File1", "Help1"}) {
        auto* menu = form().findChild<QMenu*>(QLatin1String(name));
        ASSERT_NE(menu, nullptr) << name;
        hoverMenu(menu, [this](const QString& hovered) {
            EXPECT_EQ(statusBarText(*form().StatusBar1), QStringLiteral(" User: trial"))
                << "over " << hovered.toStdString();
        });
    }
    // The same after a reconnect, whose login event ran with empty values in between.
    form().Reconnect1->trigger();
    hoverMenu(form().findChild<QMenu*>(QStringLiteral("File1")), [this](const QString&) {
        EXPECT_EQ(statusBarText(*form().StatusBar1), QStringLiteral(" User: trial"));
    });
}

TEST_F(ShownTextsTest, WindowsAreTitledWithTheirCaptionsAlone)
{
    startAsTrial();
    EXPECT_EQ(nativeTitle(form()), QStringLiteral("Furrowbook"));
    form().About1->trigger();
    EXPECT_EQ(nativeTitle(*fb::shell::AboutBox), QStringLiteral("About"));
    fb::shell::AboutBox->OKButtonClick();

    // The real dialogs, as the client shows them once it runs.
    fb::ui::QtDialogs real;
    // Each entry shows one dialog and gives the title the window system must show for it.
    const struct
    {
        std::function<void()> show;
        const char* title;
    } shownDialogs[] = {
        {[&] { real.message(QStringLiteral("A message")); }, "Furrowbook"},
        {[&] { real.confirm(QStringLiteral("Do it?")); }, "Confirm"},
        {[&] { real.confirmDeleteRecord(); }, "Confirm"},
        {[&] {
             real.warning(QStringLiteral("Error"), QStringLiteral("Could not update Furrowbook"));
         },
         "Error"},
        {[&] { real.error(QStringLiteral("Something failed")); }, "Furrowbook"},
        {[&] { real.login(QStringLiteral("FurrowbookConnection")); }, "Database Login"},
    };
    for (const auto& dialog : shownDialogs) {
        QString seen;
        // When the dialog turns modal, its native title is read and the dialog is closed, so
        // show() returns and the next case can run.
        fb::test::whenModal([&seen](QWidget* shown) {
            seen = nativeTitle(*shown);
            shown->close();
        });
        dialog.show();
        EXPECT_EQ(seen, QString::fromLatin1(dialog.title));
    }
}

TEST_F(ShownTextsTest, TheAboutWindowShowsEachOfItsLinesWhole)
{
    // The window system's font is larger than the one the window's 292 pixels were laid out for.
    const QFont before = QApplication::font();
    QFont larger = before;
    larger.setPixelSize(15);
    QApplication::setFont(larger);
    // The application font is put back however the test ends, including after a failed ASSERT.
    const auto restore = qScopeGuard([before] { QApplication::setFont(before); });
    startAsTrial();
    form().About1->trigger();
    fb::shell::TAboutBox& about = *fb::shell::AboutBox;
    // Lets the window lay itself out in the larger font before it is measured.
    QApplication::processEvents();
    // The window must be no smaller than the 292 by 212 it was laid out for.
    EXPECT_GE(about.width(), 292);
    EXPECT_GE(about.height(), 212);
    for (const QLabel* line :
         {about.Label1, about.LabelVersion, about.Label3, about.Label4, about.Label5}) {
        // The label's rectangle in window coordinates must lie inside the window.
        const QRect inWindow(line->mapTo(&about, QPoint(0, 0)), line->size());
        EXPECT_TRUE(about.rect().contains(inWindow)) << line->text().toStdString();
        // A wrapped line needs the height its text takes at its width. A single line needs the
        // width of its whole text.
        if (line->wordWrap())
            EXPECT_GE(line->height(), line->heightForWidth(line->width()))
                << line->text().toStdString();
        else
            EXPECT_GE(line->width(), line->fontMetrics().horizontalAdvance(line->text()))
                << line->text().toStdString();
    }
    about.OKButtonClick();
}
