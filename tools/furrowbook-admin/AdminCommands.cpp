/*
 * Keeps the tool's single table of commands and derives everything else from it: the --help text,
 * help COMMAND, the version line and the check of a command line before any command runs. Each
 * entry carries its usage text, its required positional arguments in order, its largest argument
 * count, a summary and optional details. adminArgumentError looks a command up by name, then
 * checks its required arguments, its argument count and the options its usage text names, in that
 * order.
 */
#include "AdminCommands.h"

#include "reporting/ReportRegistry.h"

namespace fb::admin {

namespace {

const QString Program = QStringLiteral("furrowbook-admin");

QString usageLine(const AdminCommand& command)
{
    // e.g. "furrowbook-admin create FILE [--demo]", or just "furrowbook-admin NAME" when a command
    // takes no arguments.
    return Program + u' ' + command.name +
           (command.arguments.isEmpty() ? QString() : u' ' + command.arguments);
}

/** The options a usage line names: "FILE [--demo]" has --demo. */
QStringList optionsOf(const AdminCommand& command)
{
    QStringList options;
    for (QString word : command.arguments.split(u' ', Qt::SkipEmptyParts)) {
        // Brackets are stripped so "[--records" counts as --records; for add-login, "--type" is an
        // option but "grower|consultant" is not.
        word.remove(u'[').remove(u']');
        if (word.startsWith(QLatin1String("--")))
            options << word;
    }
    return options;
}

} // namespace

const QList<AdminCommand>& adminCommands()
{
    // Built once on first call, so the pointers findAdminCommand returns stay valid. The fourth
    // field counts every word after the command name, options and their values included: create
    // FILE --demo is 2, undelete FILE RECORD --records DIR is 4; report's -1 turns off both the
    // count and the option check.
    static const QList<AdminCommand> commands{
        {QStringLiteral("create"),
         QStringLiteral("FILE [--demo]"),
         {QStringLiteral("FILE")},
         2,
         QStringLiteral("Create an embedded database file; with --demo, the demonstration "
                        "business."),
         QStringLiteral("The file must not exist yet. It holds the schema and the seed rows; "
                        "--demo adds the business the client's own first file starts with.")},
        {QStringLiteral("add-login"),
         QStringLiteral("FILE NAME --type grower|consultant"),
         {QStringLiteral("FILE"), QStringLiteral("NAME")},
         4,
         QStringLiteral("Add a login and its account; the password is read from standard input."),
         QStringLiteral("On a terminal the password is asked twice without echo; otherwise the "
                        "first line of standard input is the password.")},
        {QStringLiteral("link"),
         QStringLiteral("FILE NAME BUSID"),
         {QStringLiteral("FILE"), QStringLiteral("NAME"), QStringLiteral("BUSID")},
         3,
         QStringLiteral("Give a login's account the business with this id."),
         QString()},
        {QStringLiteral("list-logins"),
         QStringLiteral("FILE"),
         {QStringLiteral("FILE")},
         1,
         QStringLiteral("List the logins with their account types."),
         QString()},
        {QStringLiteral("sql"),
         QStringLiteral("FILE STATEMENT"),
         {QStringLiteral("FILE"), QStringLiteral("STATEMENT")},
         2,
         QStringLiteral("Run one SQLite statement on the file and print its rows, tab-separated."),
         QString()},
        {QStringLiteral("report"),
         QStringLiteral("FILE NAME [--season TEXT] [--business TEXT] [--farm TEXT] [--field TEXT] "
                        "[--crop TEXT] [--printed-at YYYY-MM-DDTHH:MM:SS] [--pdf OUT] [--csv OUT] "
                        "[--OPTION TEXT ...]"),
         {QStringLiteral("FILE"), QStringLiteral("NAME")},
         -1,
         QStringLiteral("Export a report of the file as PDF and CSV, as the client prints it."),
         QStringLiteral("The selection options name records by their texts, as the selection bar "
                        "shows them.")},
        // Deletion records and copies of a file.
        {QStringLiteral("deleted"),
         QStringLiteral("FILE [--records DIR]"),
         {QStringLiteral("FILE")},
         3,
         QStringLiteral("List the deletion records of the file, newest first."),
         QStringLiteral("One line each: the record's file name, when, what, by whom and how many "
                        "rows. --records names the folder of the records (the user's data "
                        "folder's \"deleted\" unless given).")},
        {QStringLiteral("undelete"),
         QStringLiteral("FILE RECORD [--records DIR]"),
         {QStringLiteral("FILE"), QStringLiteral("RECORD")},
         4,
         QStringLiteral("Put a deleted record back whole, as File, Deleted Records... does."),
         QStringLiteral("RECORD is a file name that \"deleted\" lists. Every row goes back with "
                        "its own id, or none does: a row whose id is in use again or whose "
                        "parent is gone refuses the restore, with the reason, and exit code 1.")},
        {QStringLiteral("backup"),
         QStringLiteral("FILE OUT"),
         {QStringLiteral("FILE"), QStringLiteral("OUT")},
         2,
         QStringLiteral("Copy the file to OUT through SQLite's online backup."),
         QStringLiteral("The file may be open in a client meanwhile: the copy holds every change "
                        "committed when it began and passes PRAGMA integrity_check.")},
        {QStringLiteral("help"),
         QStringLiteral("[COMMAND]"),
         {},
         1,
         QStringLiteral("Show what a command takes and does."),
         QString()},
    };
    return commands;
}

const AdminCommand* findAdminCommand(const QString& name)
{
    // An exact, case-sensitive match on the name; nullptr when no command has it.
    for (const AdminCommand& command : adminCommands()) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

QString adminHelpText()
{
    QString text = QStringLiteral("Usage: %1 [options] COMMAND [ARGUMENTS]\n"
                                  "Create and look after embedded Furrowbook database files.\n"
                                  "\n"
                                  "Options:\n"
                                  "  -h, --help     Show this help and exit.\n"
                                  "  -v, --version  Show the version and exit.\n"
                                  "\n"
                                  "Commands:\n")
                       .arg(Program);
    qsizetype width = 0;
    // The longest name sets the column width: "list-logins" has 11 characters, so "create" is
    // padded with 5 spaces and the summaries line up.
    for (const AdminCommand& command : adminCommands())
        width = std::max(width, command.name.size());
    for (const AdminCommand& command : adminCommands())
        text +=
            QStringLiteral("  %1  %2\n").arg(command.name.leftJustified(width), command.summary);
    text += QStringLiteral("\nRun \"%1 help COMMAND\" for the arguments of one command.\n")
                .arg(Program);
    return text;
}

QString adminCommandHelp(const AdminCommand& command)
{
    QString text = QStringLiteral("Usage: ") + usageLine(command) + u'\n' + command.summary + u'\n';
    if (!command.details.isEmpty())
        text += u'\n' + command.details + u'\n';
    // Only help report adds the names of the reports, taken from the report registry.
    if (command.name == QLatin1String("report"))
        text += QStringLiteral("\nReports: ") +
                reporting::reportNames().join(QStringLiteral(", ")) + u'\n';
    return text;
}

QString adminVersionText()
{
    // FURROWBOOK_VERSION comes from the build as a Latin-1 string literal.
    return Program + u' ' + QString::fromLatin1(FURROWBOOK_VERSION) + u'\n';
}

std::optional<QString> adminArgumentError(const QStringList& positional)
{
    if (positional.isEmpty())
        return QStringLiteral("missing COMMAND");
    const AdminCommand* command = findAdminCommand(positional.first());
    if (!command)
        return QStringLiteral("unknown command '%1'").arg(positional.first());
    const QStringList rest = positional.mid(1);
    for (qsizetype i = 0; i < command->required.size(); ++i) {
        // A word starting with -- in a required slot counts as missing, e.g. "undelete farm.db
        // --records d" gives "undelete: missing RECORD".
        if (i >= rest.size() || rest[i].startsWith(QLatin1String("--")))
            return QStringLiteral("%1: missing %2").arg(command->name, command->required[i]);
    }
    if (command->mostArguments >= 0) {
        // Runs after the required check, so a short line reports what is missing, not what is
        // extra; "create f --demo x" has 3 words after the name against a limit of 2 and names
        // 'x'.
        if (rest.size() > command->mostArguments)
            return QStringLiteral("%1: unexpected argument '%2'")
                .arg(command->name, rest[command->mostArguments]);
        // Only words starting with -- are checked, so option values such as DIR pass as they are.
        for (const QString& argument : rest) {
            if (argument.startsWith(QLatin1String("--")) && !optionsOf(*command).contains(argument))
                return QStringLiteral("%1: unknown option '%2'").arg(command->name, argument);
        }
    }
    // help takes an optional command name, which must be a known one.
    if (command->name == QLatin1String("help") && !rest.isEmpty() &&
        !findAdminCommand(rest.first()))
        return QStringLiteral("help: unknown command '%1'").arg(rest.first());
    return std::nullopt;
}

} // namespace fb::admin
