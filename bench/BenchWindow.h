#pragma once

// The client's real objects on the benchmarks' file, driven through their named controls, and
// the raw SQLite replay that a window's statements are measured against.

#include "platform/db/Connection.h"
#include "platform/db/SlowLink.h"
#include "platform/ui/Dialogs.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class QComboBox;
class QPushButton;
class QWidget;

namespace fb::shell {
class Application;
class TMainForm2;
} // namespace fb::shell
namespace fb::data {
class TMainDataModule;
}
namespace fb::report {
class CapturingPreview;
}

namespace fb::bench {

/**
 * Logs in as "bench"; answers Yes as often as told, then No. Keeps the questions asked and,
 * apart, every other text shown: a benchmark that meets one has gone wrong.
 */
class BenchDialogs : public ui::Dialogs
{
public:
    void message(const QString& text) override { shown << text; }
    bool confirm(const QString& text) override;
    bool confirmDeleteRecord() override;
    void warning(const QString&, const QString& text) override { shown << text; }
    void error(const QString& text) override { shown << text; }
    std::optional<ui::LoginEntry> login(const QString&) override;

    int yesAnswers = 0;
    QStringList asked;
    QStringList shown;
};

/**
 * The client logged in on the benchmarks' file with settings of its own, previews captured, and
 * every request its connection sends counted (and delayed) by a slow link.
 */
class Window
{
public:
    enum class Start
    {
        Now,
        Later
    };
    explicit Window(Start start = Start::Now);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void startUp();
    shell::TMainForm2& form() const;
    data::TMainDataModule& dataModule() const;
    db::Connection& connection() const;

    BenchDialogs dialogs;
    std::shared_ptr<db::SlowLink> link = std::make_shared<db::SlowLink>();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<report::CapturingPreview> m_preview;
    std::unique_ptr<shell::Application> m_run;
};

/** Picks an item as a click in the list's popup does; false when there is no such item. */
bool pick(QComboBox* list, const QString& text);
/** Clicks an enabled button; false when it is disabled. */
bool click(QPushButton* button);

/** The sample crop's season, business, farm, field, crop and second crop, by name. */
QStringList sampleNames();
/** Chooses the sample field down the selection bar (its two crops leave the crop open). */
bool chooseSampleField(shell::TMainForm2& form, const QStringList& names);

/** Runs logged statements straight on SQLite, reading every row and column. */
class RawSqlite
{
public:
    RawSqlite();
    ~RawSqlite();
    RawSqlite(const RawSqlite&) = delete;
    RawSqlite& operator=(const RawSqlite&) = delete;

    /** Nanoseconds taken. */
    qint64 run(const QList<db::LoggedStatement>& statements);

    QStringList failures;
};

} // namespace fb::bench
