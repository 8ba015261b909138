// The program entry: the command line, the database it names, then the run itself.

#include "data/EmbeddedStore.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorDisplay.h"
#include "shell/Application.h"
#include "shell/CommandLine.h"
#include "shell/ConnectionTarget.h"
#include "shell/MainForm2.h"
#include "shell/ProductIdentity.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <iostream>

int main(int argc, char** argv)
{
    // Read before the application exists, so that --help and --version need no display.
    QStringList args;
    // argv[0] is skipped, and the remaining arguments are decoded with the locale's 8-bit
    // encoding.
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const fb::shell::CommandLine line =
        fb::shell::CommandLine::parse(args, QStringLiteral(FURROWBOOK_DEFAULT_SERVER));
    // A parse error goes to stderr followed by the help text and ends with code 2, before any
    // window system is touched.
    if (!line.error.isEmpty()) {
        std::cerr << "furrowbook: " << line.error.toStdString() << "\n\n"
                  << fb::shell::CommandLine::helpText().toStdString();
        return 2;
    }
    if (line.help) {
        std::cout << fb::shell::CommandLine::helpText().toStdString();
        return 0;
    }
    if (line.version) {
        std::cout << fb::shell::CommandLine::versionText().toStdString();
        return 0;
    }

    // The application is created only after help and version were handled, so those two exit
    // without a display.
    fb::ui::GuardedApplication app(argc, argv);
    QApplication::setOrganizationName(
        QString::fromLatin1(fb::shell::ProductIdentity::Organisation));
    QApplication::setApplicationName(QString::fromLatin1(fb::shell::ProductIdentity::Title));
    QApplication::setApplicationVersion(QString::fromLatin1(fb::shell::ProductIdentity::Version));
    // The window's own close ends the run, also when start-up closes it before it ever showed.
    QApplication::setQuitOnLastWindowClosed(false);

    if (line.usesServer()) {
        const QString driver =
            line.odbcDriver.isEmpty() ? QStringLiteral(FURROWBOOK_ODBC_DRIVER) : line.odbcDriver;
        fb::shell::ConnectionTarget::useServer(line.serverAddress, driver);
    } else {
        // Without a named file the embedded store's default path is used. A missing file is
        // created together with its folders. If creation fails, the error is shown and the run
        // ends with code 1 before any window exists.
        const QString path = line.databaseFile.isEmpty() ? fb::data::EmbeddedStore::defaultPath()
                                                         : line.databaseFile;
        if (!QFileInfo::exists(path)) {
            try {
                QDir().mkpath(QFileInfo(path).absolutePath());
                fb::data::EmbeddedStore::create(path, true);
            } catch (const fb::db::DatabaseError& e) {
                fb::ui::Dialogs::current().error(e.message());
                return 1;
            }
        }
        // The target is set before the Application and its main form are built, so the form's
        // start-up connects to this file.
        fb::shell::ConnectionTarget::useEmbeddedFile(path);
    }

    fb::shell::Application run;
    // The connection is queued, so the quit happens after the closed signal's other handlers have
    // run. With quit-on-last-window off, this connection is what ends the event loop.
    QObject::connect(run.mainForm(), &fb::shell::TMainForm2::closed, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    // A zero-length single shot runs StartUp from inside exec. Its dialogs and its processEvents
    // wait therefore run in a live event loop.
    QTimer::singleShot(0, run.mainForm(), [&run] { run.mainForm()->StartUp(); });
    return QApplication::exec();
}
