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
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>

#include <functional>

using fb::test::MainWindowFixture;
using fb::test::nativeTitle;
using fb::test::statusBarText;

class ShownTextsTest : public MainWindowFixture
{
protected:
    /** Opens a menu of the menu bar with the mouse and moves the mouse over each of its items. */
    void hoverMenu(QMenu* menu, const std::function<void(const QString&)>& check)
    {
        QMenuBar* bar = form().menuBar();
        const QPoint title = bar->actionGeometry(menu->menuAction()).center();
        QTest::mouseMove(bar, title);
        check(menu->title());
        QTest::mouseClick(bar, Qt::LeftButton, {}, title);
        ASSERT_TRUE(menu->isVisible()) << menu->title().toStdString();
        for (QAction* item : menu->actions()) {
            QTest::mouseMove(menu, menu->actionGeometry(item).center());
            ASSERT_EQ(menu->activeAction(), item);
            check(item->text());
        }
        QTest::keyClick(menu, Qt::Key_Escape);
        QTest::keyClick(bar, Qt::Key_Escape);
    }
};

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
        fb::test::whenModal([&seen](QWidget* shown) {
            seen = nativeTitle(*shown);
            shown->close();
        });
        dialog.show();
        EXPECT_EQ(seen, QString::fromLatin1(dialog.title));
    }
}
