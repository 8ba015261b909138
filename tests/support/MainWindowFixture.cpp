/*
 * Sets up and tears down the world a feature test runs the client in. SetUp makes an embedded file
 * and a settings path inside the test's temporary folder, then points the selection store, the
 * user data folder, the connection target, the clock, the online check and the updater launcher at
 * them or at the fixture's own fields. TearDown drops the run first and then resets each of those.
 * build() creates the shell::Application at most once, and form(), dm(), sent() and clearLog()
 * reach through it, so they need build() or startAs() before them. The pristine-file pair closes
 * the run before it copies or replaces the files.
 */
#include "support/MainWindowFixture.h"

#include "data/EmbeddedStore.h"
#include "data/MainDataModule.h"
#include "data/UserDataFolder.h"
#include "platform/os/InternetCheck.h"
#include "platform/os/SelectionStore.h"
#include "platform/os/Updater.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateText.h"
#include "platform/ui/IdComboBox.h"
#include "shell/Application.h"
#include "shell/ConnectionTarget.h"
#include "shell/MainForm2.h"
#include "support/ScratchDatabase.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QTest>

namespace fb::test {

namespace {
// Enough for a test; the real files use the full count.
constexpr int TestIterations = 1;
} // namespace

MainWindowFixture::MainWindowFixture() = default;
MainWindowFixture::~MainWindowFixture() = default;

void MainWindowFixture::SetUp()
{
    m_database = m_dir.file(QStringLiteral("furrowbook.db"));
    m_settings = m_dir.file(QStringLiteral("settings.ini"));
    data::EmbeddedStore::create(m_database, true, TestIterations);
    os::SelectionStore::setLocationForTests(m_settings);
    // Deletion records and daily copies of the file stay with the test.
    data::setUserDataFolder(m_dir.file(QStringLiteral("user-data")));
    shell::ConnectionTarget::useEmbeddedFile(m_database);
    // Every step of the clock is 100 ms, so the start-up window's minimum passes at once.
    Clock::setMonotonic([t = std::make_shared<qint64>(0)] { return *t += 100; });
    // Reads the field at each check, so a test may switch it between steps.
    os::InternetCheck::setSource([this] { return online; });
    // Nothing is launched: each call is counted and its path kept, and updaterSucceeds is returned
    // as the launch's outcome.
    os::Updater::setLauncher([this](const QString& path) {
        ++updaterStarts;
        updaterPaths << path;
        return updaterSucceeds;
    });
}

void MainWindowFixture::TearDown()
{
    // The run goes while the test's hooks are still in place; the flush then deletes objects
    // queued with deleteLater, so none of them outlives the fixture.
    m_run.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    os::InternetCheck::reset();
    os::Updater::reset();
    os::SelectionStore::setLocationForTests(QString());
    data::setUserDataFolder(QString());
    Clock::reset();
    ShortDateFormat::restoreDefault();
}

void MainWindowFixture::addLogin(const QString& name, const QString& password, const QString& type)
{
    data::EmbeddedStore::addLogin(m_database, name, password, type, TestIterations);
}

void MainWindowFixture::build()
{
    if (!m_run)
        m_run = std::make_unique<shell::Application>();
}

void MainWindowFixture::startAs(const QString& user, const QString& password,
                                const std::function<void()>& thenAnswer)
{
    build();
    // Login answers and other answers are matched separately, so thenAnswer's replies wait for the
    // dialogs after the login prompt.
    dialogs.answerLogin(user, password);
    if (thenAnswer)
        thenAnswer();
    form().StartUp();
}

void MainWindowFixture::startAsTrial()
{
    startAs(QStringLiteral("trial"), data::EmbeddedStore::demoPassword());
}

void MainWindowFixture::closeAndDrop()
{
    // form() needs a run, so the close is skipped when none was built; the reset and the flush
    // still run, so a second call does nothing more.
    if (m_run)
        form().close();
    m_run.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void MainWindowFixture::keepPristineFiles()
{
    closeAndDrop();
    const QString pristine = m_database + QStringLiteral(".pristine");
    const QString settings = m_settings + QStringLiteral(".pristine");
    // Old copies go first because QFile::copy does not overwrite an existing file.
    QFile::remove(pristine);
    QFile::remove(settings);
    ASSERT_TRUE(QFile::copy(m_database, pristine));
    // Only the database copy is asserted; the settings copy's result is not checked.
    QFile::copy(m_settings, settings);
}

void MainWindowFixture::restorePristineFiles()
{
    closeAndDrop();
    // The -wal and -shm companions go too, so SQLite finds no journal of the closed run beside the
    // restored file.
    for (const QString& path : {m_database, m_database + QStringLiteral("-wal"),
                                m_database + QStringLiteral("-shm"), m_settings})
        QFile::remove(path);
    QFile::copy(m_database + QStringLiteral(".pristine"), m_database);
    QFile::copy(m_settings + QStringLiteral(".pristine"), m_settings);
}

shell::TMainForm2& MainWindowFixture::form() const
{
    return *m_run->mainForm();
}

data::TMainDataModule& MainWindowFixture::dm() const
{
    return *m_run->dataModule();
}

QStringList MainWindowFixture::sent() const
{
    return dm().FurrowbookConnection->loggedTexts();
}

// Only statements starting with exactly "SELECT * " are dropped; other reads stay.
QStringList MainWindowFixture::sentLessKeptRows() const
{
    QStringList out;
    for (const QString& statement : sent())
        if (!statement.startsWith(QLatin1String("SELECT * ")))
            out << statement;
    return out;
}

void MainWindowFixture::clearLog()
{
    dm().FurrowbookConnection->clearStatementLog();
}

void MainWindowFixture::rawExec(const QString& sql) const
{
    fb::test::rawExec(m_database, sql);
}

QStringList MainWindowFixture::rawQuery(const QString& sql) const
{
    return fb::test::rawQuery(m_database, sql);
}

QStringList MainWindowFixture::rowsOf(const QStringList& tables) const
{
    QStringList out;
    for (const QString& table : tables) {
        QStringList columns;
        // quote() renders each value as an SQL literal and ||'|'|| joins them, so a row holding
        // Wheat and 3 becomes "Crop:'Wheat'|3".
        for (const QString& column :
             rawQuery(QStringLiteral("select name from pragma_table_info('%1')").arg(table)))
            columns << QStringLiteral("quote(\"%1\")").arg(column);
        // Sorting by the first column makes the list independent of insertion order.
        const QString sql = QStringLiteral("select %1 from %2 order by 1")
                                .arg(columns.join(QStringLiteral("||'|'||")), table);
        for (const QString& row : rawQuery(sql))
            out << table + u':' + row;
    }
    return out;
}

void MainWindowFixture::userPicks(QComboBox* list, const QString& text)
{
    // MatchFixedString compares without regard to case, so "wheat" finds "Wheat".
    const int index = list->findText(text, Qt::MatchFixedString);
    ASSERT_GE(index, 0) << "no item " << text.toStdString() << " in "
                        << list->objectName().toStdString();
    // The popup's own pick: what a click on the item does.
    list->showPopup();
    QAbstractItemView* view = list->view();
    const QModelIndex item = view->model()->index(index, list->modelColumn(), view->rootIndex());
    view->setCurrentIndex(item);
    // Return on the popup's view commits its current item and closes the popup, so the list emits
    // its signals as it would for a click.
    QTest::keyClick(view, Qt::Key_Return);
}

QStringList MainWindowFixture::itemsOf(const QComboBox* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

} // namespace fb::test
