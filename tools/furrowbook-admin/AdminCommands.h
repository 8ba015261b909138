#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace fb::admin {

/** One command of the tool: what it takes and what it does, for --help, help COMMAND and man. */
struct AdminCommand
{
    QString name;
    QString arguments;      ///< as the usage line shows them
    QStringList required;   ///< the positional arguments it cannot do without, in order
    int mostArguments = -1; ///< after the command's name; -1 when options follow
    QString summary;        ///< one line
    QString details;        ///< further lines for help COMMAND, may be empty
};

const QList<AdminCommand>& adminCommands();
const AdminCommand* findAdminCommand(const QString& name);

/** The whole --help text: usage, options and one line for every command. */
QString adminHelpText();
/** help COMMAND: the command's usage line, its summary and its details. */
QString adminCommandHelp(const AdminCommand& command);
QString adminVersionText();

/**
 * Checks a command line against the commands: empty when it may run, else the one line that
 * names what is missing, unknown or too much.
 */
std::optional<QString> adminArgumentError(const QStringList& positional);

} // namespace fb::admin
