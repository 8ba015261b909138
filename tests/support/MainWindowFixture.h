#pragma once

#include "support/FailAtCommand.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

class QComboBox;

namespace fb::shell {
class Application;
class TMainForm2;
} // namespace fb::shell
namespace fb::data {
class TMainDataModule;
}

namespace fb::test {

/**
 * A feature test's world: a fresh embedded demonstration file, settings of its own, scripted
 * dialogs, a clock that steps instead of waiting, an online check and an updater under the
 * test's control, and the client's real objects built in their start-up order.
 */
class MainWindowFixture : public ::testing::Test
{
protected:
    MainWindowFixture();
    ~MainWindowFixture() override;

    void SetUp() override;
    void TearDown() override;

    /** Adds a login with its account row ("grower" or "consultant"). */
    void addLogin(const QString& name, const QString& password,
                  const QString& type = QStringLiteral("grower"));
    /**
     * Builds the objects (if not yet) and runs start-up, answering the login prompt; then
     * queues the answers to the dialogs that follow it.
     */
    void startAs(const QString& user, const QString& password,
                 const std::function<void()>& thenAnswer = {});
    void startAsTrial();
    /** Builds the client's objects without starting. */
    void build();
    /** Closes the window (as the close box would) and drops every object of the run. */
    void closeAndDrop();
    /** Closes the run and keeps a copy of the file and the settings as they are now. */
    void keepPristineFiles();
    /** Closes the run and puts the file and the settings back as keepPristineFiles() found them. */
    void restorePristineFiles();

    shell::TMainForm2& form() const;
    data::TMainDataModule& dm() const;
    /** The statements the connection sent since the last clearLog(). */
    QStringList sent() const;
    /**
     * As sent(), less the reads a delete makes first to keep its rows in a deletion record
     * (each "SELECT * " followed by the FROM and WHERE of its DELETE).
     */
    QStringList sentLessKeptRows() const;
    void clearLog();

    /** SQLite SQL straight on the file. */
    void rawExec(const QString& sql) const;
    QStringList rawQuery(const QString& sql) const;
    /** Every row of the tables, column by column, each as "Table:value|value...", in order. */
    QStringList rowsOf(const QStringList& tables) const;
    QString settingsPath() const { return m_settings; }
    QString databasePath() const { return m_database; }

    /** Picks an item of a selection list as the user would (emits its change). */
    static void userPicks(QComboBox* list, const QString& text);
    /** The texts of a list's items, in their order. */
    static QStringList itemsOf(const QComboBox* list);

    ScriptedDialogs dialogs;
    bool online = true;
    int updaterStarts = 0;
    bool updaterSucceeds = true;
    QStringList updaterPaths;

private:
    TempDir m_dir;
    QString m_database;
    QString m_settings;
    std::unique_ptr<shell::Application> m_run;
};

} // namespace fb::test
