/*
 * Carries out deleted, undelete and backup, chosen by runDeletionCommand from the first word of
 * the positional arguments. args[1] is FILE, and for undelete and backup args[2] is the second
 * positional; they are indexed without checks, so the caller must have checked the line first.
 * Records are matched to a file by a database name derived from its embedded connection string.
 * Each failure is printed on standard error with the tool's prefix and gives exit code 1.
 */
#include "AdminDeletions.h"

#include "data/DeletionRecords.h"
#include "data/EmbeddedConnection.h"
#include "data/UserDataFolder.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/embedded/EmbeddedBackup.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace fb::admin {

namespace {

constexpr int ExitFailed = 1;

int failed(const QString& message)
{
    QTextStream(stderr) << "furrowbook-admin: " << message << '\n';
    return ExitFailed;
}

/** The records folder: --records DIR where given. */
QString recordsFolder(const QStringList& args)
{
    // Only when --records has a word after it; a trailing --records falls back to the default
    // folder.
    const qsizetype at = args.indexOf(QStringLiteral("--records"));
    if (at >= 0 && at + 1 < args.size())
        return args[at + 1];
    return data::deletionRecordsFolder();
}

QString databaseOf(const QString& file)
{
    return data::deletionDatabaseName(data::embeddedConnectionString(file));
}

int listDeleted(const QStringList& args)
{
    const QString& file = args[1];
    if (!QFileInfo(file).isFile())
        return failed(QStringLiteral("%1 does not exist").arg(file));
    QTextStream out(stdout);
    for (const data::DeletionSummary& record :
         data::listDeletionRecords(recordsFolder(args), databaseOf(file))) {
        const db::DeletionHeader& h = record.header;
        // e.g. level "Crop" with name "Oats" gives "Crop: Oats"; with an empty name the level
        // stands alone.
        const QString what = h.name.isEmpty() ? h.level : h.level + QStringLiteral(": ") + h.name;
        out << record.fileName << '\t' << h.when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
            << '\t' << what << '\t' << h.by << '\t' << record.rows << '\n';
    }
    return 0;
}

int undelete(const QStringList& args)
{
    const QString& file = args[1];
    if (!QFileInfo(file).isFile())
        return failed(QStringLiteral("%1 does not exist").arg(file));
    // A name from the list, or a path to the record itself.
    QString record = args[2];
    if (!QFileInfo(record).isFile())
        record = QDir(recordsFolder(args)).filePath(args[2]);
    if (!QFileInfo(record).isFile())
        return failed(QStringLiteral("no deletion record %1").arg(args[2]));
    db::Connection connection;
    data::openEmbeddedForAdministration(connection, file);
    try {
        data::putBackDeletionRecord(connection, record, databaseOf(file));
    } catch (const db::RestoreRefused& refused) {
        return failed(QStringLiteral("cannot put back %1: %2").arg(args[2], refused.reason()));
    }
    return 0;
}

int backup(const QStringList& args)
{
    // Compares absolute paths, so "farm.db" and "./farm.db" count as the same file.
    if (QFileInfo(args[1]).absoluteFilePath() == QFileInfo(args[2]).absoluteFilePath())
        return failed(QStringLiteral("OUT must be another file than FILE"));
    db::embedded::backUpDatabaseFile(args[1], args[2]);
    return 0;
}

} // namespace

std::optional<int> runDeletionCommand(const QStringList& args)
{
    const QString verb = args.value(0);
    if (verb == QLatin1String("deleted"))
        return listDeleted(args);
    if (verb == QLatin1String("undelete"))
        return undelete(args);
    if (verb == QLatin1String("backup"))
        return backup(args);
    // Any other verb gives no result, so the caller can dispatch it elsewhere.
    return std::nullopt;
}

} // namespace fb::admin
