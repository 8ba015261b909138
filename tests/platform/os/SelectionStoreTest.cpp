#include "platform/os/SelectionStore.h"

#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

using fb::os::SelectionStore;

/** Each test gets its own settings file. */
class SelectionStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = dir.file(QStringLiteral("Furrowbook.ini"));
        SelectionStore::setLocationForTests(path);
    }
    void TearDown() override { SelectionStore::setLocationForTests(QString()); }

    /** Writes straight into the file, as a hand edit of the registry would. */
    void rawSet(const QString& key, const QString& value) const
    {
        QSettings raw(path, QSettings::IniFormat);
        raw.setValue(key, value);
    }
    QVariant rawGet(const QString& key) const
    {
        QSettings raw(path, QSettings::IniFormat);
        return raw.value(key);
    }

    fb::test::TempDir dir;
    QString path;
};

TEST_F(SelectionStoreTest, MissingValuesReadAsEmpty)
{
    EXPECT_EQ(SelectionStore::read(QStringLiteral("User")), QString());
    rawSet(QStringLiteral("User"), QStringLiteral("trial"));
    EXPECT_EQ(SelectionStore::read(QStringLiteral("Crop")), QString());
}

TEST_F(SelectionStoreTest, WritesAllValuesAndReadsThemBackExactly)
{
    const QList<QPair<QString, QString>> values = {
        {QStringLiteral("User"), QStringLiteral("trial")},
        {QStringLiteral("Year"), QStringLiteral("2007-08")},
        {QStringLiteral("Bus"), QStringLiteral("Smith & Sons, \"Pty\"; Ltd")},
        {QStringLiteral("Farm"), QStringLiteral(" Wüstenhof = north ")},
        {QStringLiteral("Pad"), QStringLiteral("FIELD")},
        {QStringLiteral("Crop"), QString()},
    };
    SelectionStore::writeAll(values);
    for (const auto& [name, value] : values)
        EXPECT_EQ(SelectionStore::read(name), value) << name.toStdString();
}

TEST_F(SelectionStoreTest, EachReadSeesTheStoreAsItIsNow)
{
    SelectionStore::writeAll({{QStringLiteral("Farm"), QStringLiteral("East")}});
    EXPECT_EQ(SelectionStore::read(QStringLiteral("Farm")), QStringLiteral("East"));
    rawSet(QStringLiteral("Farm"), QStringLiteral("West"));
    EXPECT_EQ(SelectionStore::read(QStringLiteral("Farm")), QStringLiteral("West"));
}

TEST_F(SelectionStoreTest, ASubkeyTakesPrecedenceForReadingButNotForWriting)
{
    SelectionStore::writeAll({{QStringLiteral("User"), QStringLiteral("alice")},
                              {QStringLiteral("Farm"), QStringLiteral("Top farm")}});
    rawSet(QStringLiteral("Furrowbook/User"), QStringLiteral("bob"));

    EXPECT_EQ(SelectionStore::read(QStringLiteral("User")), QStringLiteral("bob"));
    // A value the subkey lacks is missing: the top level is not consulted.
    EXPECT_EQ(SelectionStore::read(QStringLiteral("Farm")), QString());

    SelectionStore::writeAll({{QStringLiteral("User"), QStringLiteral("carol")}});
    EXPECT_EQ(rawGet(QStringLiteral("User")).toString(), QStringLiteral("carol"));
    EXPECT_EQ(rawGet(QStringLiteral("Furrowbook/User")).toString(), QStringLiteral("bob"));
    EXPECT_EQ(SelectionStore::read(QStringLiteral("User")), QStringLiteral("bob"));
}

TEST_F(SelectionStoreTest, AHandWrittenLineWithCommasReadsAsOneText)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[General]\nFarm=North, block\n");
    file.close();
    EXPECT_EQ(SelectionStore::read(QStringLiteral("Farm")), QStringLiteral("North, block"));
}

TEST_F(SelectionStoreTest, AFailedWriteIsReported)
{
    // A folder where the file should be cannot be written.
    SelectionStore::setLocationForTests(dir.path());
    EXPECT_THROW(SelectionStore::writeAll({{QStringLiteral("User"), QStringLiteral("x")}}),
                 std::runtime_error);
}

} // namespace
