#pragma once

#include <QString>
#include <QStringList>

namespace fb::shell {

/** What the command line asks for: a SQL Server, or an embedded database file. */
struct CommandLine
{
    QString serverAddress; ///< "host" or "host,port"; empty for the embedded database
    QString odbcDriver;    ///< empty: the newest SQL Server driver installed
    QString databaseFile;  ///< empty: the embedded file in the user's data folder
    bool help = false;
    bool version = false;
    QString error; ///< one line naming what does not parse

    bool usesServer() const { return !serverAddress.isEmpty(); }

    /**
     * Reads the arguments after the program name; a built-in default server applies. Needs no
     * application object, so --help and --version answer without a display.
     */
    static CommandLine parse(const QStringList& arguments,
                             const QString& defaultServer = QString());
    static QString helpText();
    static QString versionText();
};

} // namespace fb::shell
