// furrowbook-admin: creates and looks after embedded Furrowbook database files.

#include "AdminCommands.h"
#include "AdminDeletions.h"
#include "ReportExport.h"
#include "data/EmbeddedConnection.h"
#include "data/EmbeddedStore.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/embedded/EmbeddedDriver.h"
#include "platform/rtl/Money.h"
#include "platform/rtl/NumberText.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

// Exit code 1 means the command was understood but could not finish, such as a missing file,
// differing passwords or an exception caught in main; exit code 2 means the command line itself
// was wrong.
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

// Every verb that turns down its arguments ends here, so the general help goes to standard error
// and the exit code is always 2.
int usage()
{
    std::cerr << fb::admin::adminHelpText().toStdString();
    return ExitUsage;
}

// If the first positional word names a known command other than help, only that command's help
// follows the message; an empty list, an unknown word or help falls back to the whole help text.
int usageError(const QString& message, const QStringList& positional)
{
    std::cerr << "furrowbook-admin: " << message.toStdString() << "\n\n";
    const fb::admin::AdminCommand* command =
        positional.isEmpty() ? nullptr : fb::admin::findAdminCommand(positional.first());
    if (command && command->name != QLatin1String("help"))
        std::cerr << fb::admin::adminCommandHelp(*command).toStdString();
    else
        std::cerr << fb::admin::adminHelpText().toStdString();
    return ExitUsage;
}

int help(const QStringList& args)
{
    // With only "help", the general text is printed; with "help NAME", that command's help is
    // printed. It goes to standard output because it was asked for, not given as an error.
    if (args.size() < 2)
        std::cout << fb::admin::adminHelpText().toStdString();
    else
        std::cout
            << fb::admin::adminCommandHelp(*fb::admin::findAdminCommand(args[1])).toStdString();
    return 0;
}

int fail(const QString& message)
{
    std::cerr << "furrowbook-admin: " << message.toStdString() << '\n';
    return ExitFailed;
}

// The prompt goes to standard error so that standard output stays free for results. Echo is turned
// off only when tcgetattr succeeds, meaning standard input is a terminal; the saved settings are
// put back after the read.
std::string readHiddenLine(const char* prompt)
{
    std::cerr << prompt << std::flush;
    termios saved{};
    const bool terminal = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios hidden = saved;
        hidden.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &hidden);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        // The user's Enter was not echoed, so this newline keeps the next prompt or message off
        // the password line.
        std::cerr << '\n';
    }
    return line;
}

/** One line from standard input; asked twice, without echo, when it is a terminal. */
std::optional<QString> readPassword()
{
    // On a terminal, the password is read twice and the two must match. A mismatch prints its own
    // message and returns nullopt, so addLogin exits 1 without printing anything more.
    if (isatty(STDIN_FILENO)) {
        const std::string first = readHiddenLine("Password: ");
        const std::string second = readHiddenLine("Again: ");
        if (first != second) {
            std::cerr << "furrowbook-admin: the two passwords differ\n";
            return std::nullopt;
        }
        return QString::fromStdString(first);
    }
    std::string line;
    // When standard input is piped, a missing line or end of input gives an empty password, which
    // addLogin refuses. A trailing carriage return is dropped, so "secret\r\n" becomes "secret".
    if (!std::getline(std::cin, line))
        line.clear();
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

/** Opens an existing file without a login; once it is found to be ours, its report views are
 * brought up to date. */
std::unique_ptr<fb::db::embedded::EmbeddedDriver> openFile(const QString& file)
{
    // The driver opens the file first and the upgrade runs after it on the same path. The driver
    // is returned still open, so callers can run their statements on it.
    std::unique_ptr<fb::db::embedded::EmbeddedDriver> driver = fb::data::makeAdministrationDriver();
    driver->openForAdministration(file);
    fb::data::EmbeddedStore::upgrade(file);
    return driver;
}

// Each value becomes one tab-separated cell. Invalid or null values print as NULL. Tabs and line
// breaks inside text become spaces, so "a\tb" prints as "a b", and every row stays on one line
// with as many cells as the header has names.
QString cellText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("NULL");
    // Money is tested before the switch because its meta type is a custom one, and none of the
    // switch's cases would match it.
    if (v.metaType() == QMetaType::fromType<fb::Money>())
        return v.value<fb::Money>().toGeneralString();
    switch (v.metaType().id()) {
    case QMetaType::Double:
        return fb::floatToStr(v.toDouble());
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default: {
        QString s = v.toString();
        s.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
        return s;
    }
    }
}

int runSql(const QString& file, const QString& statement)
{
    // A missing file gives exit code 1 and a message before any driver is made.
    if (!QFileInfo::exists(file))
        return fail(QStringLiteral("%1 does not exist").arg(file));
    const std::unique_ptr<fb::db::embedded::EmbeddedDriver> driver = openFile(file);
    const fb::db::ResultSet result = driver->run(statement, {}, 60);
    QTextStream out(stdout);
    // A statement that returns no columns, such as an INSERT, prints nothing at all, not even a
    // header, and still succeeds.
    if (result.columns.isEmpty())
        return 0;
    QStringList header;
    for (const fb::db::ColumnInfo& c : result.columns)
        header << c.name;
    out << header.join(u'\t') << '\n';
    for (const QVariantList& row : result.rows) {
        QStringList cells;
        for (const QVariant& v : row)
            cells << cellText(v);
        out << cells.join(u'\t') << '\n';
    }
    return 0;
}

int listLogins(const QString& file)
{
    if (!QFileInfo::exists(file))
        return fail(QStringLiteral("%1 does not exist").arg(file));
    const std::unique_ptr<fb::db::embedded::EmbeddedDriver> driver = openFile(file);
    // The LEFT JOIN keeps logins that have no UserType row; for those, UserType and UserTypeId
    // print as NULL.
    const fb::db::ResultSet result = driver->run(
        QStringLiteral("SELECT l.LoginName, u.UserType, u.UserTypeId FROM agr.EmbeddedLogin l LEFT "
                       "JOIN agr.UserType u ON u.UserName = l.LoginName ORDER BY l.LoginName"),
        {}, 60);
    QTextStream out(stdout);
    out << "LoginName\tUserType\tUserTypeId\n";
    for (const QVariantList& row : result.rows)
        out << cellText(row[0]) << '\t' << cellText(row[1]) << '\t' << cellText(row[2]) << '\n';
    return 0;
}

int link(const QString& file, const QString& name, const QString& busIdText)
{
    bool ok = false;
    // A business id that does not parse or is not positive, such as "abc" or "0", is a usage error
    // with exit code 2, not a failure.
    const int busId = busIdText.toInt(&ok);
    if (!ok || busId <= 0)
        return usage();
    if (!QFileInfo::exists(file))
        return fail(QStringLiteral("%1 does not exist").arg(file));
    const std::unique_ptr<fb::db::embedded::EmbeddedDriver> driver = openFile(file);
    const fb::db::ResultSet account = driver->run(
        QStringLiteral("SELECT UserTypeId FROM agr.UserType WHERE UserName = ?"), {name}, 60);
    if (account.rows.isEmpty())
        return fail(QStringLiteral("no login \"%1\" in %2").arg(name, file));
    // Only the first matching UserType row is used.
    const int userTypeId = account.rows.first().first().toInt();
    if (driver->run(QStringLiteral("SELECT BusId FROM agr.Business WHERE BusId = ?"), {busId}, 60)
            .rows.isEmpty())
        return fail(QStringLiteral("no business with id %1").arg(busId));
    // A pair that is already linked is refused with exit code 1, so running the command twice
    // never inserts a second row for the same login and business.
    if (!driver
             ->run(QStringLiteral("SELECT BusId FROM agr.Users WHERE UserTypeId = ? AND BusId = ?"),
                   {userTypeId, busId}, 60)
             .rows.isEmpty())
        return fail(QStringLiteral("\"%1\" is already linked to business %2").arg(name).arg(busId));
    driver->run(QStringLiteral("INSERT INTO agr.Users (UserTypeId, BusId) VALUES (?, ?)"),
                {userTypeId, busId}, 60);
    return 0;
}

int addLogin(const QStringList& args)
{
    // add-login FILE NAME --type TYPE
    if (args.size() != 5 || args[3] != QLatin1String("--type"))
        return usage();
    // The checks run in order: argument shape, type, then file. A bad command is therefore
    // rejected before the user is ever asked for a password.
    const QString type = args[4];
    if (type != QLatin1String("grower") && type != QLatin1String("consultant"))
        return usage();
    if (!QFileInfo::exists(args[1]))
        return fail(QStringLiteral("%1 does not exist").arg(args[1]));
    const std::optional<QString> password = readPassword();
    if (!password)
        return ExitFailed;
    // A password read as empty, which also covers piped input that ended early, is refused with
    // exit code 1.
    if (password->isEmpty())
        return fail(QStringLiteral("the password must not be empty"));
    fb::data::EmbeddedStore::addLogin(args[1], args[2], *password, type);
    return 0;
}

int dispatch(const QStringList& args)
{
    if (args.isEmpty())
        return usage();
    const QString& verb = args[0];
    if (verb == QLatin1String("create")) {
        // Only "create FILE" or "create FILE --demo" is accepted; any other shape is a usage
        // error.
        const bool demo = args.size() == 3 && args[2] == QLatin1String("--demo");
        if (args.size() != 2 && !demo)
            return usage();
        fb::data::EmbeddedStore::create(args[1], demo);
        return 0;
    }
    if (verb == QLatin1String("add-login"))
        return addLogin(args);
    // link, list-logins and sql are matched only with their exact argument counts. With any other
    // count they fall through to the checks below and, when no check takes them, end at usage.
    if (verb == QLatin1String("link") && args.size() == 4)
        return link(args[1], args[2], args[3]);
    if (verb == QLatin1String("list-logins") && args.size() == 2)
        return listLogins(args[1]);
    if (verb == QLatin1String("sql") && args.size() == 3)
        return runSql(args[1], args[2]);
    if (verb == QLatin1String("report"))
        return fb::admin::exportReport(args);
    // runDeletionCommand gives no value for a verb it does not handle, and the dispatch then goes
    // on to help.
    if (const std::optional<int> done = fb::admin::runDeletionCommand(args))
        return *done;
    if (verb == QLatin1String("help"))
        return help(args);
    return usage();
}

} // namespace

int main(int argc, char** argv)
{
    // Laying out a report measures fonts and writes PDF, which takes Qt Gui, without a screen.
    const bool exportsReport = argc > 1 && std::string(argv[1]) == "report";
    // A QT_QPA_PLATFORM the user has already set is kept; offscreen is only a default. Other
    // commands never create a QGuiApplication.
    if (exportsReport && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app;
    if (exportsReport)
        app = std::make_unique<QGuiApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Show the help and exit."));
    const QCommandLineOption versionOption({QStringLiteral("v"), QStringLiteral("version")},
                                           QStringLiteral("Show the version and exit."));
    parser.addOptions({helpOption, versionOption});
    // A command's own options (report --season, add-login --type) follow its name.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    // Here a parse error has no positional words, so usageError prints the whole help after the
    // message.
    if (!parser.parse(QCoreApplication::arguments()))
        return usageError(parser.errorText(), {});
    if (parser.isSet(helpOption)) {
        std::cout << fb::admin::adminHelpText().toStdString();
        return 0;
    }
    if (parser.isSet(versionOption)) {
        std::cout << fb::admin::adminVersionText().toStdString();
        return 0;
    }
    const QStringList args = parser.positionalArguments();
    // Argument errors are caught before dispatch, so each is reported with the matching command's
    // help and exit code 2, and no file is touched.
    if (const std::optional<QString> error = fb::admin::adminArgumentError(args))
        return usageError(*error, args);
    try {
        // Exceptions thrown by any command end as one message on standard error with exit code 1.
        // A DatabaseError whose message is "bad column\nSELECT …" prints only "bad column".
        return dispatch(args);
    } catch (const fb::db::DatabaseError& e) {
        // One line: what is wrong comes first; a statement the error repeats follows it.
        return fail(e.message().section(u'\n', 0, 0));
    } catch (const std::exception& e) {
        // The text of other exceptions is decoded from the local 8-bit encoding before it is
        // printed.
        return fail(QString::fromLocal8Bit(e.what()));
    }
}
