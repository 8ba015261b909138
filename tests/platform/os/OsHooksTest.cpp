/*
 * Checks the two process-wide hooks for the online check and for starting an external program.
 * Each test installs a replacement function, checks that the free functions in fb::os answer
 * through it, then resets to the system behaviour. Every test that installs a hook must call
 * reset, or later tests would still see the replacement.
 */
#include "platform/os/InternetCheck.h"
#include "platform/os/Updater.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using fb::os::InternetCheck;
using fb::os::Updater;

TEST(InternetCheck, AnswersFromTheInstalledSourceUntilReset)
{
    InternetCheck::setSource([] { return false; });
    EXPECT_FALSE(fb::os::isOnline());
    InternetCheck::setSource([] { return true; });
    EXPECT_TRUE(InternetCheck::isOnline());
    // After reset the answer must match the live system check, whatever the network state is.
    InternetCheck::reset();
    EXPECT_EQ(fb::os::isOnline(), InternetCheck::systemIsOnline());
}

TEST(Updater, StartsThroughTheInstalledLauncherUntilReset)
{
    QStringList started;
    Updater::setLauncher([&](const QString& path) {
        started.append(path);
        return true;
    });
    EXPECT_TRUE(fb::os::startProgram(QStringLiteral("/opt/maker/updater")));
    EXPECT_EQ(started, QStringList{"/opt/maker/updater"});
    // From here on the real launcher runs, so these paths reach the operating system.
    Updater::reset();
    fb::test::TempDir dir;
    // A path inside a fresh temporary folder is certain not to exist, so the launch must fail.
    EXPECT_FALSE(fb::os::startProgram(dir.file(QStringLiteral("no-such-program"))));
    EXPECT_FALSE(fb::os::startProgram(QString()));
}

#ifndef Q_OS_WIN
TEST(Updater, StartsARealProgramWithoutWaitingForIt)
{
    fb::test::TempDir dir;
    const QString marker = dir.file(QStringLiteral("ran"));
    const QString script = dir.file(QStringLiteral("downloader.sh"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8());
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The script only touches the marker file, so the file appearing proves the program ran.
    ASSERT_TRUE(fb::os::startProgram(script));
    // Polls for up to 500 × 10 ms, five seconds in all, because the script runs on its own and may
    // finish after startProgram has returned.
    for (int i = 0; i < 500 && !QFile::exists(marker); ++i)
        QThread::msleep(10);
    EXPECT_TRUE(QFile::exists(marker));
}
#endif

} // namespace
