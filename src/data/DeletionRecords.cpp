/*
 * Reads, lists, restores and prunes the JSON deletion records in a folder, each record a header
 * plus the rows a delete removed. Every entry point parses a file through readRecord. Listing and
 * pruning pass over any file that fails there, while a restore turns the failure into
 * RestoreRefused. A record belongs to the database named by deletionDatabaseName, compared
 * exactly. keptTableLinks is the parent check handed to restoreDeletion, and besideTableLinks
 * repeats two of its entries.
 */
#include "data/DeletionRecords.h"

#include "platform/db/ConnectionString.h"
#include "platform/db/DatabaseError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace fb::data {

namespace {

QList<db::KeptRows> readRecord(const QString& path, db::DeletionHeader& header)
{
    QFile file(path);
    // A file that cannot be opened raises RestoreRefused with its native path; a file that opens
    // but does not parse raises whatever fromJson throws.
    if (!file.open(QIODevice::ReadOnly))
        throw db::RestoreRefused(
            QStringLiteral("%1 cannot be read.").arg(QDir::toNativeSeparators(path)));
    QList<db::KeptRows> tables;
    db::DeletionRecord::fromJson(file.readAll(), header, tables);
    return tables;
}

/** Records of the same moment are named stem.json, stem-2.json, ...: their order. */
int sameTimeNumber(const QString& fileName)
{
    static const QRegularExpression numbered(QStringLiteral("-(\\d+)\\.json$"));
    const QRegularExpressionMatch match = numbered.match(fileName);
    // The stem itself ends in the milliseconds, three digits.
    return match.hasMatch() && match.captured(1).size() < 3 ? match.captured(1).toInt() : 1;
}

} // namespace

const QList<db::ParentLink>& keptTableLinks()
{
    // Each entry names a table and column, then the table and column that column refers to; a
    // table with several parents has one entry per parent.
    static const QList<db::ParentLink> links{
        {"agr.Users", "BusId", "agr.Business", "BusId"},
        {"agr.Farm", "BusId", "agr.Business", "BusId"},
        {"agr.Paddock", "FarmId", "agr.Farm", "FarmId"},
        {"agr.Crop", "PaddockId", "agr.Paddock", "PaddockId"},
        {"agr.Crop", "YearId", "agr.Year", "YearId"},
        {"agr.StoredCosts", "BusId", "agr.Business", "BusId"},
        {"agr.Spray", "PaddockId", "agr.Paddock", "PaddockId"},
        {"agr.Spray", "CropId", "agr.Crop", "CropId"},
        {"agr.Fertilizer", "PaddockId", "agr.Paddock", "PaddockId"},
        {"agr.Fertilizer", "CropId", "agr.Crop", "CropId"},
        {"agr.Revenue", "PaddockId", "agr.Paddock", "PaddockId"},
        {"agr.Revenue", "CropId", "agr.Crop", "CropId"},
        {"agr.Expenses", "PaddockId", "agr.Paddock", "PaddockId"},
        {"agr.Expenses", "CropId", "agr.Crop", "CropId"},
        {"agr.Expenses", "SprayId", "agr.Spray", "SprayId"},
        {"agr.Expenses", "FertId", "agr.Fertilizer", "FertId"},
        {"agr.SprayConditions", "SprayId", "agr.Spray", "SprayId"},
        {"agr.FarmDetails", "FarmId", "agr.Farm", "FarmId"},
    };
    return links;
}

const QList<db::ParentLink>& besideTableLinks()
{
    static const QList<db::ParentLink> links{
        {"agr.SprayConditions", "SprayId", "agr.Spray", "SprayId"},
        {"agr.FarmDetails", "FarmId", "agr.Farm", "FarmId"},
    };
    return links;
}

QString deletionDatabaseName(const QString& connectionString)
{
    const db::ConnectionString settings = db::ConnectionString::parse(connectionString);
    const QString source = settings.value(QStringLiteral("Data Source"));
    const QString catalogue = settings.value(QStringLiteral("Initial Catalog"));
    // A server connection is named source/catalogue, for example "srv/Farms"; with no catalogue
    // the source is taken as a file path.
    if (!catalogue.isEmpty())
        return source + u'/' + catalogue;
    const QFileInfo file(source);
    const QString canonical = file.canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist, so the absolute path is used
    // then.
    return canonical.isEmpty() ? file.absoluteFilePath() : canonical;
}

QList<DeletionSummary> listDeletionRecords(const QString& folder, const QString& database)
{
    QList<DeletionSummary> out;
    const QDir dir(folder);
    for (const QFileInfo& file : dir.entryInfoList({QStringLiteral("*.json")}, QDir::Files)) {
        DeletionSummary summary;
        try {
            const QList<db::KeptRows> tables = readRecord(file.absoluteFilePath(), summary.header);
            for (const db::KeptRows& kept : tables)
                summary.rows += int(kept.rows.size());
        } catch (const std::exception&) {
            // A file that cannot be read or parsed is left out rather than ending the listing.
            continue;
        }
        if (summary.header.database != database)
            continue;
        summary.path = file.absoluteFilePath();
        summary.fileName = file.fileName();
        out << summary;
    }
    // Newest first by header time; records of the same moment go highest counter first, so stem-2
    // comes before stem.
    std::sort(out.begin(), out.end(), [](const DeletionSummary& a, const DeletionSummary& b) {
        if (a.header.when != b.header.when)
            return a.header.when > b.header.when;
        return sameTimeNumber(a.fileName) > sameTimeNumber(b.fileName);
    });
    return out;
}

void putBackDeletionRecord(db::Connection& connection, const QString& path, const QString& database)
{
    db::DeletionHeader header;
    QList<db::KeptRows> tables;
    try {
        tables = readRecord(path, header);
    } catch (const db::DatabaseError& e) {
        // Read and parse failures reach the caller only as RestoreRefused, the same as a record of
        // another database.
        throw db::RestoreRefused(e.message());
    }
    if (header.database != database)
        throw db::RestoreRefused(
            QStringLiteral("This record was made on another database: %1").arg(header.database));
    db::restoreDeletion(connection, tables, keptTableLinks());
    // The file goes only after restoreDeletion returns; if that throws, the record stays for
    // another try.
    QFile::remove(path);
}

int pruneDeletionRecords(const QString& folder, const QDateTime& now, int days)
{
    int removed = 0;
    QDir dir(folder);
    // With the default 90 days, a record goes once its time is more than 90 days before now; one
    // exactly at the limit stays.
    const QDateTime limit = now.addDays(-days);
    for (const QFileInfo& file : dir.entryInfoList({QStringLiteral("*.json")}, QDir::Files)) {
        db::DeletionHeader header;
        try {
            readRecord(file.absoluteFilePath(), header);
        } catch (const std::exception&) {
            continue;
        }
        // Files that fail to parse or carry no valid time are kept, and only removals that succeed
        // are counted.
        if (header.when.isValid() && header.when < limit && dir.remove(file.fileName()))
            ++removed;
    }
    return removed;
}

} // namespace fb::data
