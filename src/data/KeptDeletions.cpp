// The data module's side of keeping what is deleted: the records it starts and the row deletes
// of the price list, the lines and the diaries.

#include "data/DeletionRecords.h"
#include "data/DiaryExpenseStatements.h"
#include "data/EmbeddedConnection.h"
#include "data/MainDataModule.h"
#include "data/SprayConditions.h"
#include "data/UserDataFolder.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Field.h"
#include "platform/rtl/Clock.h"

namespace fb::data {

namespace {

// Describes one dataset whose row deletes are recorded. level labels the record and nameField is
// the column that names the row. diary and idField are set together, only for the spray and
// fertiliser diaries.
struct RowDelete
{
    db::Dataset* dataset;
    const char* level;
    const char* nameField;
    /** The diary whose before-delete rule removes the row's expense line beside it. */
    std::optional<diaryexpenses::Diary> diary;
    // This is read only when diary is set.
    const char* idField = nullptr;
};

} // namespace

// The record goes into deletionRecordsFolder(). Its header holds the database name, the level, the
// row name, the current time and the login name.
std::unique_ptr<db::DeletionRecord> TMainDataModule::StartDeletionRecord(const QString& level,
                                                                         const QString& name) const
{
    return std::make_unique<db::DeletionRecord>(
        deletionRecordsFolder(),
        db::DeletionHeader{DatabaseName(), level, name, Clock::now(), LoginUserName});
}

QString TMainDataModule::DatabaseName() const
{
    return deletionDatabaseName(FurrowbookConnection->connectionString());
}

// An unparsable connection string counts as not embedded instead of throwing. The Provider
// comparison ignores letter case.
bool TMainDataModule::IsEmbedded() const
{
    try {
        const db::ConnectionString settings =
            db::ConnectionString::parse(FurrowbookConnection->connectionString());
        return settings.value(QStringLiteral("Provider"))
                   .compare(QLatin1String(EmbeddedProvider), Qt::CaseInsensitive) == 0;
    } catch (const db::DatabaseError&) {
        return false;
    }
}

QString TMainDataModule::EmbeddedFile() const
{
    // The result is empty whenever the connection is not embedded.
    if (!IsEmbedded())
        return {};
    return db::ConnectionString::parse(FurrowbookConnection->connectionString())
        .value(QStringLiteral("Data Source"));
}

void TMainDataModule::keepRowDeletions()
{
    using diaryexpenses::Diary;
    const QList<RowDelete> deletes{
        // The grids of the setup pages delete their current row alone.
        {ADODataSetBus, "Business", "BusName", std::nullopt},
        {ADODataSetFarm, "Farm", "FarmName", std::nullopt},
        {ADODataSetPad, "Field", "PaddockName", std::nullopt},
        {ADODataSetCrop, "Crop", "CropName", std::nullopt},
        {ADOTableStoredCosts, "Stored cost", "ExpName", std::nullopt},
        {ADODataSetCDExp, "Expense", "ExpName", std::nullopt},
        {ADODataSetRev, "Revenue", "RevName", std::nullopt},
        {ADODataSetSpray, "Spray", "SprayName", Diary::Spray, "SprayId"},
        {ADODataSetFert, "Fertiliser", "FertName", Diary::Fertiliser, "FertId"},
    };
    for (const RowDelete& d : deletes) {
        // d is captured by value because the list is local and is gone once this method returns.
        // The captured this holds because the module deletes its datasets in its destructor.
        d.dataset->recordDeletion = [this, d](db::Dataset& rows) {
            // findField may return null, which gives a record with an empty name. The diary fields
            // below use fieldByName instead.
            const db::Field* name = rows.findField(QLatin1String(d.nameField));
            std::unique_ptr<db::DeletionRecord> record =
                StartDeletionRecord(QLatin1String(d.level), name ? name->asString() : QString());
            if (d.diary) {
                // The expense line the before-delete rule removes, by the same statement.
                diaryexpenses::DiaryRow row;
                row.id = rows.fieldByName(QLatin1String(d.idField))->asInteger();
                row.paddockId = rows.fieldByName(QStringLiteral("PaddockId"))->asInteger();
                row.yearId = rows.fieldByName(QStringLiteral("YearId"))->asInteger();
                record->capture(*FurrowbookConnection,
                                diaryexpenses::deleteBeforeRowText(*d.diary, row));
                // Spray rows also capture their spray conditions, through the delete text for the
                // same id.
                if (*d.diary == Diary::Spray)
                    record->capture(*FurrowbookConnection, sprayconditions::deleteText(row.id));
            }
            // Ownership of the record passes to the dataset that called the hook.
            return record;
        };
    }
}

} // namespace fb::data
