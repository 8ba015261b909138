/*
 * Tests DeletionRecord's two jobs: turning a DELETE into a SELECT that reads the same rows
 * beforehand, and writing deleted rows with a header to JSON and back. captureStatement is given a
 * lookup from table name to its key column. A delete that cannot be turned into such a read is
 * refused with DatabaseError. The JSON round trip must keep each value's type as well as its
 * value, including money, fractional doubles, date-times, nulls and empty text.
 */
#include "platform/db/DeletionRecord.h"

#include "platform/db/DatabaseError.h"
#include "platform/rtl/Money.h"

#include <gtest/gtest.h>

using fb::db::DeletionRecord;

TEST(DeletionRecordTest, TheCaptureReadsWhatTheDeleteRemoves)
{
    // Only agr.Expenses has a key column here; any other table yields an empty name, which leaves
    // a join delete on it unreadable.
    const auto identity = [](const QString& table) {
        return table == QLatin1String("agr.Expenses") ? QStringLiteral("ExpenseID") : QString();
    };
    // The join delete: the rows of its target that take part in the join, by their key.
    EXPECT_EQ(DeletionRecord::captureStatement(
                  QStringLiteral("DELETE agr.Expenses FROM agr.Expenses, agr.Paddock where  "
                                 "agr.Paddock.PaddockId = agr.Expenses.PaddockId and "
                                 "agr.Paddock.FarmId = 2"),
                  identity),
              QStringLiteral("SELECT * FROM [agr].[Expenses] WHERE [ExpenseID] IN (SELECT "
                             "[agr].[Expenses].[ExpenseID] FROM agr.Expenses, agr.Paddock where  "
                             "agr.Paddock.PaddockId = agr.Expenses.PaddockId and "
                             "agr.Paddock.FarmId = 2)"));
    // The plain delete keeps its own WHERE, parameters and all.
    EXPECT_EQ(DeletionRecord::captureStatement(
                  QStringLiteral("DELETE FROM agr.[Expenses] WHERE PaddockId = 4And SprayId = ?"),
                  identity),
              QStringLiteral("SELECT * FROM agr.[Expenses] WHERE PaddockId = 4And SprayId = ?"));
    // What cannot be read back is not deleted: no key for a join, or another form.
    for (const char* refused :
         {"DELETE agr.Users FROM agr.Users, agr.Farm where agr.Farm.BusId = 1",
          "DELETE agr.Expenses WHERE ExpenseID = 1", "UPDATE agr.Expenses SET ExpName = 'x'",
          "DELETE FROM agr.Expenses; DROP TABLE agr.Farm"})
        EXPECT_THROW(DeletionRecord::captureStatement(QString::fromLatin1(refused), identity),
                     fb::db::DatabaseError)
            << refused;
}

TEST(DeletionRecordTest, ARecordReadsBackEveryValueExactly)
{
    // The name holds an apostrophe and double quotes, and the time has milliseconds, so both
    // escaping and sub-second precision are exercised.
    const fb::db::DeletionHeader header{QStringLiteral("/farm.db"), QStringLiteral("Crop"),
                                        QStringLiteral("Grower's \"best\" wheat"),
                                        QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 890)),
                                        QStringLiteral("trial")};
    using fb::db::FieldType;
    // Five columns, one of each field type the record must keep apart when reading back.
    fb::db::KeptRows kept{QStringLiteral("agr.Expenses"),
                          {{QStringLiteral("ExpenseID"), FieldType::Integer, 0},
                           {QStringLiteral("ExpPadSize"), FieldType::Float, 0},
                           {QStringLiteral("UnitCost"), FieldType::Money, 0},
                           {QStringLiteral("ExpDate"), FieldType::DateTime, 0},
                           {QStringLiteral("ExpName"), FieldType::Text, 50}},
                          {}};
    // The money value keeps four decimals, and 12.0 has no fraction, so reading must not turn it
    // into an integer.
    kept.rows << QVariantList{qint64(7), 12.0, QVariant::fromValue(*fb::Money::parse(u"0.1666")),
                              QDateTime(QDate(2008, 3, 5), QTime(0, 0)), QStringLiteral("Urea")};
    // 0.1 + 0.2 is not exactly 0.3, so the exact comparison below catches any rounding in the text
    // form; the nulls and the empty string cover missing values.
    kept.rows << QVariantList{qint64(8), 0.1 + 0.2, QVariant(), QVariant(), QString()};
    fb::db::DeletionHeader readHeader;
    QList<fb::db::KeptRows> read;
    DeletionRecord::fromJson(DeletionRecord::toJson(header, {kept}), readHeader, read);
    EXPECT_EQ(readHeader.name, header.name);
    EXPECT_EQ(readHeader.when, header.when);
    ASSERT_EQ(read.size(), 1);
    ASSERT_EQ(read[0].rows.size(), 2);
    const QVariantList& a = read[0].rows[0];
    EXPECT_EQ(a[0].toLongLong(), 7);
    // 12.0 must come back typed as a double, not as an integer.
    EXPECT_EQ(a[1].metaType().id(), QMetaType::Double);
    EXPECT_EQ(a[2].value<fb::Money>(), *fb::Money::parse(u"0.1666"));
    EXPECT_EQ(a[3].toDateTime(), QDateTime(QDate(2008, 3, 5), QTime(0, 0)));
    EXPECT_EQ(a[4].toString(), QStringLiteral("Urea"));
    const QVariantList& b = read[0].rows[1];
    EXPECT_EQ(b[1].toDouble(), 0.1 + 0.2);
    EXPECT_TRUE(b[2].isNull());
    EXPECT_TRUE(b[3].isNull());
    EXPECT_EQ(b[4].toString(), QString());

    // A row with two values for a table of one column is refused.
    EXPECT_THROW(DeletionRecord::fromJson("{\"format\": 1, \"tables\": [{\"table\": \"t\", "
                                          "\"columns\": [{\"name\": \"a\"}], \"rows\": [[1, 2]]}]}",
                                          readHeader, read),
                 fb::db::DatabaseError);
}
