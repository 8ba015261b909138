// A change of crop in the selection bar, made through the real main window on the large file
// with one tab visible: the Expenses tab showing all categories, or the Revenue tab. Each change
// is timed, then the statements it sent are run again straight on SQLite (every row and column
// read) and timed too. Counters: raw_ms, the SQLite time of those statements; ratio, the
// window's time over it; statements, the count a change sent. The window is driven only through
// its named controls, so whatever a tab does on a crop change is what is measured.

#include "LargeDatabase.h"
#include "data/MainDataModule.h"
#include "platform/db/Connection.h"
#include "platform/db/ParameterText.h"
#include "platform/os/InternetCheck.h"
#include "platform/os/SelectionStore.h"
#include "platform/os/Updater.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Money.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/IdComboBox.h"
#include "shell/Application.h"
#include "shell/ConnectionTarget.h"
#include "shell/MainForm2.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

using fb::shell::TMainForm2;

/** Logs in as "bench", answers No to every question and keeps what was shown. */
class BenchDialogs : public fb::ui::Dialogs
{
public:
    void message(const QString& text) override { shown << text; }
    bool confirm(const QString& text) override
    {
        shown << text;
        return false;
    }
    bool confirmDeleteRecord() override { return false; }
    void warning(const QString&, const QString& text) override { shown << text; }
    void error(const QString& text) override { shown << text; }
    std::optional<fb::ui::LoginEntry> login(const QString&) override
    {
        return fb::ui::LoginEntry{QStringLiteral("bench"), QStringLiteral("bench")};
    }

    QStringList shown;
};

/** The client's objects on the large file, logged in and started, with settings of their own. */
class Window
{
public:
    Window()
    {
        fb::os::SelectionStore::setLocationForTests(m_dir.filePath(QStringLiteral("settings.ini")));
        fb::shell::ConnectionTarget::useEmbeddedFile(fb::bench::benchFile().path);
        fb::Clock::setMonotonic([t = std::make_shared<qint64>(0)] { return *t += 100; });
        fb::os::InternetCheck::setSource([] { return true; });
        fb::os::Updater::setLauncher([](const QString&) { return false; });
        fb::ui::Dialogs::install(&dialogs);
        m_run = std::make_unique<fb::shell::Application>();
        form().StartUp();
    }
    ~Window()
    {
        m_run.reset();
        fb::ui::Dialogs::install(nullptr);
        fb::os::InternetCheck::reset();
        fb::os::Updater::reset();
        fb::os::SelectionStore::setLocationForTests(QString());
        fb::Clock::reset();
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    TMainForm2& form() const { return *m_run->mainForm(); }
    fb::db::Connection& connection() const { return *m_run->dataModule()->FurrowbookConnection; }

    BenchDialogs dialogs;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<fb::shell::Application> m_run;
};

/** Picks an item as a click in the list's popup does; false when there is no such item. */
bool pick(QComboBox* list, const QString& text)
{
    const int index = list->findText(text, Qt::MatchFixedString);
    if (index < 0)
        return false;
    Q_EMIT list->activated(index);
    return true;
}

/** Runs logged statements straight on SQLite, reading every row; nanoseconds taken. */
class RawSqlite
{
public:
    RawSqlite()
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Name);
        db.setDatabaseName(QStringLiteral(":memory:"));
        db.open();
        QSqlQuery attach(db);
        attach.exec(QStringLiteral("ATTACH DATABASE '%1' AS agr").arg(fb::bench::benchFile().path));
    }
    ~RawSqlite() { QSqlDatabase::removeDatabase(Name); }
    RawSqlite(const RawSqlite&) = delete;
    RawSqlite& operator=(const RawSqlite&) = delete;

    qint64 run(const QList<fb::db::LoggedStatement>& statements)
    {
        QElapsedTimer timer;
        timer.start();
        for (const fb::db::LoggedStatement& statement : statements) {
            QSqlQuery q(QSqlDatabase::database(Name, false));
            q.setForwardOnly(true);
            if (!q.prepare(fb::db::toPositional(statement.text).text)) {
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
            while (q.next()) {
                for (int i = 0; i < columns; ++i)
                    benchmark::DoNotOptimize(q.value(i));
            }
        }
        return timer.nsecsElapsed();
    }

    QStringList failures;

private:
    static constexpr const char* Name = "bench-raw-replay";

    static QVariant stored(const QVariant& value)
    {
        if (value.metaType() == QMetaType::fromType<fb::Money>())
            return value.value<fb::Money>().toDouble();
        if (value.metaType().id() == QMetaType::QDateTime)
            return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return value;
    }
};

/** The names of the sample crop's season, business, farm, field and its two crops. */
QStringList sampleNames()
{
    const fb::bench::SampleCrop& crop = fb::bench::benchFile().crop;
    QStringList names;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-names"));
        db.setDatabaseName(fb::bench::benchFile().path);
        db.open();
        QSqlQuery q(db);
        q.prepare(QStringLiteral(
            "SELECT y.HarvestYear, b.BusName, f.FarmName, p.PaddockName, c.CropName, "
            "(SELECT CropName FROM Crop WHERE CropId = ?) FROM Crop c JOIN Year y ON y.YearId = "
            "c.YearId JOIN Paddock p ON p.PaddockId = c.PaddockId JOIN Farm f ON f.FarmId = "
            "p.FarmId JOIN Business b ON b.BusId = f.BusId WHERE c.CropId = ?"));
        q.addBindValue(crop.secondCropId);
        q.addBindValue(crop.cropId);
        if (q.exec() && q.next()) {
            for (int i = 0; i < 6; ++i)
                names << q.value(i).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-names"));
    return names;
}

/** Changes between the sample field's two crops with the tab that showTab makes visible. */
void cropChanges(benchmark::State& state, const std::function<bool(TMainForm2&)>& showTab)
{
    const QStringList names = sampleNames();
    if (names.size() != 6 || names[5].isEmpty()) {
        state.SkipWithError("the file has no field with two crops in one season");
        return;
    }
    Window window;
    TMainForm2& form = window.form();
    if (!pick(form.CBSelectSeason, names[0]) || !pick(form.CBSelectBus, names[1]) ||
        !pick(form.CBSelectFarm, names[2]) || !pick(form.CBSelectPaddock, names[3]) ||
        !showTab(form)) {
        state.SkipWithError("the sample field or the tab could not be chosen");
        return;
    }
    RawSqlite raw;
    qint64 windowNs = 0;
    qint64 rawNs = 0;
    qint64 statements = 0;
    int change = 0;
    for (auto _ : state) {
        window.connection().clearStatementLog();
        QElapsedTimer timer;
        timer.start();
        pick(form.CBSelectCrop, names[4 + change++ % 2]);
        const qint64 elapsed = timer.nsecsElapsed();
        state.SetIterationTime(double(elapsed) / 1e9);
        windowNs += elapsed;
        const QList<fb::db::LoggedStatement> sent = window.connection().statementLog();
        statements += sent.size();
        rawNs += raw.run(sent);
    }
    if (!window.dialogs.shown.isEmpty())
        state.SkipWithError(window.dialogs.shown.join(u'\n').toStdString().c_str());
    else if (!raw.failures.isEmpty())
        state.SkipWithError(("SQLite refused: " + raw.failures.first()).toStdString().c_str());
    const double n = double(state.iterations());
    state.counters["statements"] = double(statements) / n;
    state.counters["raw_ms"] = double(rawNs) / n / 1e6;
    state.counters["ratio"] = rawNs > 0 ? double(windowNs) / double(rawNs) : 0;
}

void BM_CropChangeExpensesAllCategories(benchmark::State& state)
{
    cropChanges(state, [](TMainForm2& form) {
        form.PageControlMain->setCurrentWidget(form.TabExpenses);
        return pick(form.ComboBoxCatE, QStringLiteral("All Expenses"));
    });
}

void BM_CropChangeRevenue(benchmark::State& state)
{
    cropChanges(state, [](TMainForm2& form) {
        form.PageControlMain->setCurrentWidget(form.TabRevenue);
        return true;
    });
}

BENCHMARK(BM_CropChangeExpensesAllCategories)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CropChangeRevenue)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
