/*
 * Parses the arguments with QCommandLineParser against one fixed option set, filling a CommandLine
 * whose error field holds the first problem found. The same declarations produce the help text, so
 * the help and the parser always match. When neither a server nor a database file is given, the
 * caller's default server is used.
 */
#include "shell/CommandLine.h"

#include "shell/ProductIdentity.h"

#include <QCommandLineParser>

namespace fb::shell {

namespace {

// Prepended to the arguments because QCommandLineParser treats the first element as the program's
// name.
const QString ProgramName = QStringLiteral("furrowbook");

struct Options
{
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Show this help and exit.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Show the version and exit.")};
    QCommandLineOption server{QStringLiteral("server"),
                              QStringLiteral("Log in to this SQL Server (port 1433 unless given)."),
                              QStringLiteral("ADDRESS[,PORT]")};
    QCommandLineOption odbcDriver{
        QStringLiteral("odbc-driver"),
        QStringLiteral("Reach the server through this ODBC driver (default: the newest SQL Server "
                       "driver installed, else FreeTDS)."),
        QStringLiteral("NAME")};
    QCommandLineOption database{
        QStringLiteral("database"),
        QStringLiteral("Work on this embedded database file instead of a server; it is created "
                       "with a demonstration business when it does not exist."),
        QStringLiteral("FILE")};
};

void declare(QCommandLineParser& parser, const Options& options)
{
    parser.setApplicationDescription(
        QStringLiteral("Keep the records of a cropping farm and print its gross-margin reports."));
    // Lets single-dash words count as long options, so "-server x" is read like "--server x".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(
        {options.help, options.version, options.server, options.odbcDriver, options.database});
}

} // namespace

CommandLine CommandLine::parse(const QStringList& arguments, const QString& defaultServer)
{
    CommandLine line;
    const Options options;
    QCommandLineParser parser;
    declare(parser, options);
    if (!parser.parse(QStringList{ProgramName} + arguments)) {
        line.error = parser.errorText();
        return line;
    }
    // Help and version are read before the remaining checks, so they are already set when a later
    // check records an error.
    line.help = parser.isSet(options.help);
    line.version = parser.isSet(options.version);
    if (!parser.positionalArguments().isEmpty()) {
        line.error =
            QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first());
        return line;
    }
    line.serverAddress = parser.value(options.server);
    line.odbcDriver = parser.value(options.odbcDriver);
    line.databaseFile = parser.value(options.database);
    // A given but empty value, as in "--server=", is an error rather than a silent fallback.
    if (parser.isSet(options.server) && line.serverAddress.isEmpty()) {
        line.error = QStringLiteral("Missing value after '--server'.");
        return line;
    }
    if (parser.isSet(options.database) && line.databaseFile.isEmpty()) {
        line.error = QStringLiteral("Missing value after '--database'.");
        return line;
    }
    if (!line.serverAddress.isEmpty() && !line.databaseFile.isEmpty()) {
        line.error = QStringLiteral("--server and --database exclude each other.");
        return line;
    }
    // If defaultServer is also empty, serverAddress stays empty and usesServer() is false, so the
    // embedded file is used.
    if (line.serverAddress.isEmpty() && line.databaseFile.isEmpty())
        line.serverAddress = defaultServer;
    return line;
}

QString CommandLine::helpText()
{
    const Options options;
    QCommandLineParser parser;
    declare(parser, options);
    // Without an application object the parser cannot know the program's name.
    QString text = parser.helpText();
    // Puts the program's name in place of the placeholder that the parser prints.
    text.replace(QStringLiteral("<executable_name>"), ProgramName);
    return text + QStringLiteral(
                      "\nWith neither --server nor --database, Furrowbook uses the embedded file "
                      "in your data\nfolder, created on first use.\n");
}

QString CommandLine::versionText()
{
    // Produces the program's name, a space, the version and a newline.
    return ProgramName + u' ' + QString::fromLatin1(ProductIdentity::Version) + u'\n';
}

} // namespace fb::shell
