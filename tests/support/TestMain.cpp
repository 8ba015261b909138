#include "platform/ui/ErrorDisplay.h"

#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Tests run headless unless told otherwise, and never touch the user's real settings or files.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    fb::ui::GuardedApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Dorvik"));
    QApplication::setApplicationName(QStringLiteral("Furrowbook"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
