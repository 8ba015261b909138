#pragma once

#include "data/EmbeddedStore.h"
#include "support/TempDir.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <gtest/gtest.h>

namespace fb::test {

/** What a run of furrowbook-admin said and how it ended. */
struct AdminRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

/**
 * The demonstration file made afresh in a folder of the test's own, and runs of the admin
 * tool's report export on it: headless, in the C locale, printed on 30 June 2009 at 10:15.
 */
class AdminExportFixture : public ::testing::Test
{
protected:
    AdminExportFixture() { data::EmbeddedStore::create(database, true, 1000); }

    AdminRun exportReport(const QString& name, const QStringList& options) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(FURROWBOOK_ADMIN_TOOL),
                QStringList{QStringLiteral("report"), database, name,
                            QStringLiteral("--printed-at"), QStringLiteral("2009-06-30T10:15:00")} +
                    options);
        p.waitForFinished(120000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    TempDir dir;
    QString database = dir.file(QStringLiteral("demo.db"));
    QString pdf = dir.file(QStringLiteral("report.pdf"));
    QString csv = dir.file(QStringLiteral("report.csv"));
};

} // namespace fb::test
