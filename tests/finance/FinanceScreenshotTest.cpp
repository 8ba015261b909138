// Renders the Stored Costs and Expenses tabs with the demonstration data to PNG files, for the
// documentation:
//   FURROWBOOK_SCREENSHOTS=<folder> ctest -R FinanceScreenshot   (default: <build>/screenshots)

#include "finance/FinanceFixture.h"

#include <QDir>
#include <QPixmap>

// Each tab page is saved under its objectName, so the two tabs give two PNG files. The grab is of
// the whole form, so the selection bar shows next to the tab.
class FinanceScreenshotTest : public fb::test::FinanceFixture
{};

TEST_F(FinanceScreenshotTest, RendersBothTabs)
{
    // An unset or empty variable falls back to a screenshots folder under the working directory.
    // mkpath also makes any missing parent folders and succeeds when the folder already exists.
    QString folder = qEnvironmentVariable("FURROWBOOK_SCREENSHOTS");
    if (folder.isEmpty())
        folder = QDir::currentPath() + QStringLiteral("/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    // A failed ASSERT here returns only from the lambda. An error dialog counted before a shot
    // fails the test, but the shot is still saved.
    const auto save = [&](QWidget* page) {
        EXPECT_EQ(dialogs.count(Kind::Error), 0);
        const QPixmap shot = form().grab();
        ASSERT_FALSE(shot.isNull());
        const QString file = folder + u'/' + page->objectName() + QStringLiteral(".png");
        EXPECT_TRUE(shot.save(file)) << file.toStdString();
    };

    choose(QStringLiteral("Home Block"), QStringLiteral("Top Paddock"));
    showTab(f().TabStoredCosts);
    userPicks(f().ComboBoxExpCat, QStringLiteral("Fertiliser"));
    clickCell(f().DBGridStoredCosts, 1, "ExpName");
    save(f().TabStoredCosts);

    showTab(f().TabExpenses);
    click(f().BtnAllExp);
    // More than five lines ensures the Expenses shot shows the demonstration lines rather than an
    // empty grid.
    ASSERT_GT(lines().recordCount(), 5);
    save(f().TabExpenses);
}
