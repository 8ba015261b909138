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
    QString error; ///< set when the arguments do not parse

    bool usesServer() const { return !serverAddress.isEmpty(); }

    /** Reads the arguments after the program name; a built-in default server applies. */
    static CommandLine parse(const QStringList& arguments,
                             const QString& defaultServer = QString());
    static QString helpText();
};

} // namespace fb::shell
