#include "shell/CommandLine.h"

namespace fb::shell {

CommandLine CommandLine::parse(const QStringList& arguments, const QString& defaultServer)
{
    CommandLine line;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        const auto value = [&](const char* option) -> QString {
            if (i + 1 >= arguments.size() || arguments[i + 1].startsWith(QLatin1String("--"))) {
                line.error = QStringLiteral("%1 needs a value").arg(QLatin1String(option));
                return QString();
            }
            return arguments[++i];
        };
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h"))
            line.help = true;
        else if (arg == QLatin1String("--server"))
            line.serverAddress = value("--server");
        else if (arg == QLatin1String("--odbc-driver"))
            line.odbcDriver = value("--odbc-driver");
        else if (arg == QLatin1String("--database"))
            line.databaseFile = value("--database");
        else
            line.error = QStringLiteral("unknown argument \"%1\"").arg(arg);
        if (!line.error.isEmpty())
            return line;
    }
    if (!line.serverAddress.isEmpty() && !line.databaseFile.isEmpty()) {
        line.error = QStringLiteral("--server and --database exclude each other");
        return line;
    }
    if (line.serverAddress.isEmpty() && line.databaseFile.isEmpty())
        line.serverAddress = defaultServer;
    return line;
}

QString CommandLine::helpText()
{
    return QStringLiteral(
        "Usage: furrowbook [--server ADDRESS[,PORT]] [--odbc-driver NAME] [--database FILE]\n"
        "\n"
        "  --server ADDRESS[,PORT]  the SQL Server to log in to (port 1433 unless given)\n"
        "  --odbc-driver NAME       the ODBC driver for it (default: the newest SQL Server\n"
        "                           driver installed, else FreeTDS)\n"
        "  --database FILE          an embedded database file instead of a server; created\n"
        "                           with a demonstration business when it does not exist\n"
        "  --help                   this text\n"
        "\n"
        "With neither --server nor --database, Furrowbook uses the embedded file in your data\n"
        "folder, created on first use.\n");
}

} // namespace fb::shell
