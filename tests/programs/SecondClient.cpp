// A second client on a test's database file, in a process of its own.
//
//   furrowbook-second-client post FILE COUNT PREFIX
//       starts the client as the trial user on FILE, chooses River Flat's crop and posts COUNT
//       expense lines and COUNT fertiliser rows, named PREFIX-line N and PREFIX-fert N; prints
//       "ready" once started, then every error it was shown; exits 0 when there was none.
//   furrowbook-second-client hold FILE
//       takes the file's write lock, prints "held", and lets go when standard input ends.

#include "data/EmbeddedStore.h"
#include "platform/os/InternetCheck.h"
#include "platform/os/SelectionStore.h"
#include "platform/rtl/Clock.h"
#include "platform/ui/ErrorDisplay.h"
#include "shell/Application.h"
#include "shell/ConnectionTarget.h"
#include "shell/MainForm2.h"
#include "support/ClientPoster.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

#include <iostream>
#include <memory>
#include <string>

namespace {

using Kind = fb::test::ScriptedDialogs::Kind;

int post(const QString& file, int count, const QString& prefix)
{
    fb::test::TempDir dir;
    fb::os::SelectionStore::setLocationForTests(dir.file(QStringLiteral("settings.ini")));
    fb::shell::ConnectionTarget::useEmbeddedFile(file);
    fb::Clock::setMonotonic([t = std::make_shared<qint64>(0)] { return *t += 100; });
    fb::Clock::setNow([] { return QDateTime(QDate(2008, 5, 4), QTime(10, 30)); });
    fb::os::InternetCheck::setSource([] { return true; });

    fb::test::ScriptedDialogs dialogs;
    int failures = 0;
    {
        fb::shell::Application run;
        fb::shell::TMainForm2& form = *run.mainForm();
        dialogs.answerLogin(QStringLiteral("trial"), fb::data::EmbeddedStore::demoPassword());
        form.StartUp();
        form.show();
        QApplication::setActiveWindow(&form);
        fb::test::ClientPoster poster(form);
        poster.choose(QStringLiteral("Riverbend Grains"), QStringLiteral("Home Block"),
                      QStringLiteral("River Flat"));
        std::cout << "ready" << std::endl;
        for (int i = 1; i <= count; ++i) {
            poster.postExpenseLine(QStringLiteral("Other"),
                                   QStringLiteral("%1-line %2").arg(prefix).arg(i));
            poster.postFertRow(QStringLiteral("%1-fert %2").arg(prefix).arg(i));
        }
        for (const auto& shown : dialogs.shown()) {
            if (shown.kind == Kind::Error || shown.kind == Kind::Warning) {
                std::cerr << shown.text.toStdString() << '\n';
                ++failures;
            }
        }
        form.close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return failures == 0 ? 0 : 3;
}

int hold(const QString& file)
{
    const QString name = QStringLiteral("second-client-hold");
    int code = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        QSqlQuery q(db);
        if (!db.open() || !q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            std::cerr << "cannot take the lock: " << q.lastError().text().toStdString() << '\n';
            return 3;
        }
        std::cout << "held" << std::endl;
        std::string line;
        while (std::getline(std::cin, line)) {
        }
        if (!q.exec(QStringLiteral("ROLLBACK")))
            code = 3;
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    fb::ui::GuardedApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Dorvik"));
    QApplication::setApplicationName(QStringLiteral("Furrowbook"));
    const QStringList args = QCoreApplication::arguments().mid(1);
    try {
        if (args.size() == 4 && args[0] == QLatin1String("post"))
            return post(args[1], args[2].toInt(), args[3]);
        if (args.size() == 2 && args[0] == QLatin1String("hold"))
            return hold(args[1]);
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 3;
    }
    std::cerr << "usage: furrowbook-second-client post FILE COUNT PREFIX | hold FILE\n";
    return 2;
}
