/*
 * Builds the client's real Application on the shared benchmark file with test hooks in place, and
 * replays a window's logged statements straight on SQLite for comparison. Window installs a
 * settings location, the embedded file, a stepping clock, an always-true internet check, an
 * updater launcher that returns false and the recording dialogs before it creates the Application,
 * and its destructor tears the Application down before it removes those hooks. pick, click,
 * sampleNames and chooseSampleField drive the main form by control and by name. RawSqlite keeps
 * its own in-memory connection with the file attached as agr and times each statement while
 * reading every value.
 */
#include "BenchWindow.h"

#include "LargeDatabase.h"
#include "data/MainDataModule.h"
#include "platform/db/ParameterText.h"
#include "platform/os/InternetCheck.h"
#include "platform/os/SelectionStore.h"
#include "platform/os/Updater.h"
#include "platform/report/CapturingPreview.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Money.h"
#include "platform/ui/IdComboBox.h"
#include "shell/Application.h"
#include "shell/ConnectionTarget.h"
#include "shell/MainForm2.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <benchmark/benchmark.h>

namespace fb::bench {

bool BenchDialogs::confirm(const QString& text)
{
    // Every question is recorded, including those answered No; with yesAnswers at 2, three calls
    // answer Yes, Yes, No.
    asked << text;
    if (yesAnswers <= 0)
        return false;
    --yesAnswers;
    return true;
}

bool BenchDialogs::confirmDeleteRecord()
{
    return confirm(QStringLiteral("Delete record?"));
}

std::optional<ui::LoginEntry> BenchDialogs::login(const QString&)
{
    return ui::LoginEntry{QStringLiteral("bench"), QStringLiteral("bench")};
}

Window::Window(Start start)
{
    os::SelectionStore::setLocationForTests(m_dir.filePath(QStringLiteral("settings.ini")));
    shell::ConnectionTarget::useEmbeddedFile(benchFile().path);
    // Each call adds 100 to a counter shared by every copy of the lambda, so successive reads are
    // 100, 200, 300 whatever the real time.
    Clock::setMonotonic([t = std::make_shared<qint64>(0)] { return *t += 100; });
    os::InternetCheck::setSource([] { return true; });
    os::Updater::setLauncher([](const QString&) { return false; });
    // All hooks are set before m_run is created and removed only after it is reset in the
    // destructor, so the Application never runs without them.
    ui::Dialogs::install(&dialogs);
    m_preview = std::make_unique<report::CapturingPreview>();
    m_run = std::make_unique<shell::Application>();
    // The slow link sees every request this connection sends, which is how benchmarks count round
    // trips.
    connection().setRoundTripObserver(link);
    if (start == Start::Now)
        startUp();
}

Window::~Window()
{
    // The Application goes first, while the preview, dialogs and other hooks it may still use are
    // in place; the rest is undone after it.
    m_run.reset();
    m_preview.reset();
    ui::Dialogs::install(nullptr);
    os::InternetCheck::reset();
    os::Updater::reset();
    os::SelectionStore::setLocationForTests(QString());
    Clock::reset();
}

void Window::startUp()
{
    form().StartUp();
}

shell::TMainForm2& Window::form() const
{
    return *m_run->mainForm();
}

data::TMainDataModule& Window::dataModule() const
{
    return *m_run->dataModule();
}

db::Connection& Window::connection() const
{
    // Reached through the Application's data module, so it is valid only while m_run lives.
    return *dataModule().FurrowbookConnection;
}

bool pick(QComboBox* list, const QString& text)
{
    // MatchFixedString matches the whole text without regard to case.
    const int index = list->findText(text, Qt::MatchFixedString);
    if (index < 0)
        return false;
    // Only the activated signal is emitted, so the slots connected to it run as they would for a
    // user's choice.
    Q_EMIT list->activated(index);
    return true;
}

bool click(QPushButton* button)
{
    if (!button->isEnabled())
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

QStringList sampleNames()
{
    const SampleCrop& crop = benchFile().crop;
    QStringList names;
    {
        // A connection of its own, inside a block so the handle is gone before removeDatabase
        // runs.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-names"));
        db.setDatabaseName(benchFile().path);
        db.open();
        QSqlQuery q(db);
        q.prepare(QStringLiteral(
            "SELECT y.HarvestYear, b.BusName, f.FarmName, p.PaddockName, c.CropName, "
            "(SELECT CropName FROM Crop WHERE CropId = ?) FROM Crop c JOIN Year y ON y.YearId = "
            "c.YearId JOIN Paddock p ON p.PaddockId = c.PaddockId JOIN Farm f ON f.FarmId = "
            "p.FarmId JOIN Business b ON b.BusId = f.BusId WHERE c.CropId = ?"));
        // The first placeholder is the subquery's (second crop), the second the WHERE's (sample
        // crop). With no second crop the subquery yields NULL, so the sixth name is empty.
        q.addBindValue(crop.secondCropId);
        q.addBindValue(crop.cropId);
        if (q.exec() && q.next()) {
            // Six names are added only when the row is found; otherwise the list stays empty.
            for (int i = 0; i < 6; ++i)
                names << q.value(i).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-names"));
    return names;
}

bool chooseSampleField(shell::TMainForm2& form, const QStringList& names)
{
    // The checks run top down and stop at the first name the bar lacks; the crop is left unpicked.
    return names.size() == 6 && !names[5].isEmpty() && pick(form.CBSelectSeason, names[0]) &&
           pick(form.CBSelectBus, names[1]) && pick(form.CBSelectFarm, names[2]) &&
           pick(form.CBSelectPaddock, names[3]);
}

namespace {
constexpr const char* RawName = "bench-raw-replay";

QVariant stored(const QVariant& value)
{
    // Money goes to SQLite as a double and date-times as text in the same layout the generator
    // writes, so raw bindings compare like the stored values.
    if (value.metaType() == QMetaType::fromType<Money>())
        return value.value<Money>().toDouble();
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return value;
}
} // namespace

RawSqlite::RawSqlite()
{
    // The main database is in memory; the file is attached as agr so logged statements naming agr
    // tables resolve unchanged.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), RawName);
    db.setDatabaseName(QStringLiteral(":memory:"));
    db.open();
    QSqlQuery attach(db);
    attach.exec(QStringLiteral("ATTACH DATABASE '%1' AS agr").arg(benchFile().path));
}

RawSqlite::~RawSqlite()
{
    // The constructor's handle went out of scope, so the connection can be removed here.
    QSqlDatabase::removeDatabase(RawName);
}

qint64 RawSqlite::run(const QList<db::LoggedStatement>& statements)
{
    QElapsedTimer timer;
    timer.start();
    for (const db::LoggedStatement& statement : statements) {
        // false: the existing connection is fetched without being opened again.
        QSqlQuery q(QSqlDatabase::database(RawName, false));
        q.setForwardOnly(true);
        // A statement that will not prepare or run is recorded in failures and skipped, but its
        // time still counts.
        if (!q.prepare(db::toPositional(statement.text).text)) {
            failures << statement.text;
            continue;
        }
        for (const QVariant& value : statement.params)
            q.addBindValue(stored(value));
        if (!q.exec()) {
            failures << statement.text;
            continue;
        }
        const int columns = q.record().count();
        // Every value of every row is read, so the raw time includes fetching as the window would.
        while (q.next()) {
            for (int i = 0; i < columns; ++i)
                benchmark::DoNotOptimize(q.value(i));
        }
    }
    // The total covers preparing, binding, running and reading all statements.
    return timer.nsecsElapsed();
}

} // namespace fb::bench
