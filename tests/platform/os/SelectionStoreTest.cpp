/*
 * Checks the store that keeps a user's selections as named texts under a maker, product and
 * subkey. The fixture points the store at a fresh INI file and restores the previous location and
 * key afterwards. Plain QSettings reads and writes stand in for hand edits. Together the tests
 * show that every read goes to the file, that a subkey shadows the top level for reading only, and
 * that a failed write throws.
 */
#include "platform/os/SelectionStore.h"

#include "support/QtPrinters.h"
#include "support/ScopedSettingsPaths.h"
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
    // The location must be set before the key, so that no read or write reaches the real store.
    void SetUp() override
    {
        path = dir.file(QStringLiteral("Product.ini"));
        SelectionStore::setLocationForTests(path);
        SelectionStore::useKey(
            {QStringLiteral("Maker"), QStringLiteral("Product"), QStringLiteral("Sub")});
    }
    void TearDown() override
    {
        // An empty location returns the store to its default place, which is the one derived from
        // the key.
        SelectionStore::setLocationForTests(QString());
        SelectionStore::useKey(previousKey);
    }

    /** Writes straight into the file, as a hand edit of the registry would. */
    void rawSet(const QString& key, const QString& value) const
    {
        // The QSettings object is destroyed at the end of the call, which writes the value to the
        // file before the store reads it again.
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
    // This is read when the fixture is constructed, which happens before SetUp replaces the key,
    // so TearDown gets back the key that was in use before the test.
    const SelectionStore::Key previousKey = SelectionStore::key();
};

TEST_F(SelectionStoreTest, MissingValuesReadAsEmpty)
{
    EXPECT_EQ(SelectionStore::read(QStringLiteral("User")), QString());
    rawSet(QStringLiteral("User"), QStringLiteral("trial"));
    // One value being present must not make an absent name read as anything but empty.
    EXPECT_EQ(SelectionStore::read(QStringLiteral("Crop")), QString());
}

TEST_F(SelectionStoreTest, WritesAllValuesAndReadsThemBackExactly)
{
    // Separators, quotes, semicolons, an equals sign, surrounding spaces, non-ASCII letters and an
    // empty text must all come back unchanged.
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
    // The file is changed behind the store's back, and the next read must see the change, so the
    // store cannot be caching values.
    rawSet(QStringLiteral("Farm"), QStringLiteral("West"));
    EXPECT_EQ(SelectionStore::read(QStringLiteral("Farm")), QStringLiteral("West"));
}

TEST_F(SelectionStoreTest, ASubkeyTakesPrecedenceForReadingButNotForWriting)
{
    SelectionStore::writeAll({{QStringLiteral("User"), QStringLiteral("alice")},
                              {QStringLiteral("Farm"), QStringLiteral("Top farm")}});
    // The subkey "Sub" is the third part of the key set in SetUp.
    rawSet(QStringLiteral("Sub/User"), QStringLiteral("bob"));

    EXPECT_EQ(SelectionStore::read(QStringLiteral("User")), QStringLiteral("bob"));
    // A value the subkey lacks is missing: the top level is not consulted.
    EXPECT_EQ(SelectionStore::read(QStringLiteral("Farm")), QString());

    // Writing goes to the top level only, so the subkey's "bob" still shadows the new "carol" on
    // reading.
    SelectionStore::writeAll({{QStringLiteral("User"), QStringLiteral("carol")}});
    EXPECT_EQ(rawGet(QStringLiteral("User")).toString(), QStringLiteral("carol"));
    EXPECT_EQ(rawGet(QStringLiteral("Sub/User")).toString(), QStringLiteral("bob"));
    EXPECT_EQ(SelectionStore::read(QStringLiteral("User")), QStringLiteral("bob"));
}

TEST_F(SelectionStoreTest, AHandWrittenLineWithCommasReadsAsOneText)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Qt's INI reader turns an unquoted value containing commas into a list, and the store must
    // still return the whole line as one text.
    file.write("[General]\nFarm=North, block\n");
    file.close();
    EXPECT_EQ(SelectionStore::read(QStringLiteral("Farm")), QStringLiteral("North, block"));
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
TEST_F(SelectionStoreTest, OnlyTheUsersOwnStoreIsRead)
{
    // Redirects the user and system settings folders to temporary ones for the length of this
    // test.
    fb::test::ScopedSettingsPaths folders;
    // With no test file set, the store falls back to its default file under the redirected
    // folders.
    SelectionStore::setLocationForTests(QString());
    const auto write = [](const QString& file, const QString& key, const QString& value) {
        QSettings(file, QSettings::IniFormat).setValue(key, value);
    };
    write(folders.userFile(QStringLiteral("Maker/Product.conf")), QStringLiteral("Year"),
          QStringLiteral("2008-09"));
    // What an administrator may have left organisation-wide and system-wide.
    write(folders.userFile(QStringLiteral("Maker.conf")), QStringLiteral("Farm"),
          QStringLiteral("Org Farm"));
    write(folders.systemFile(QStringLiteral("Maker/Product.conf")), QStringLiteral("User"),
          QStringLiteral("intruder"));
    // If this file were read, "Sub/Year" would shadow the top-level Year and give "1999-00", so
    // reading "2008-09" shows it is not consulted.
    write(folders.systemFile(QStringLiteral("Maker.conf")), QStringLiteral("Sub/Year"),
          QStringLiteral("1999-00"));

    EXPECT_EQ(SelectionStore::read(QStringLiteral("Year")), QStringLiteral("2008-09"));
    EXPECT_EQ(SelectionStore::read(QStringLiteral("User")), QString());
    EXPECT_EQ(SelectionStore::read(QStringLiteral("Farm")), QString());

    // The write must land in the user's own product file, as the raw read below confirms.
    SelectionStore::writeAll({{QStringLiteral("User"), QStringLiteral("alice")}});
    EXPECT_EQ(SelectionStore::read(QStringLiteral("User")), QStringLiteral("alice"));
    EXPECT_EQ(
        QSettings(folders.userFile(QStringLiteral("Maker/Product.conf")), QSettings::IniFormat)
            .value(QStringLiteral("User"))
            .toString(),
        QStringLiteral("alice"));
}
#endif

TEST_F(SelectionStoreTest, AFailedWriteIsReported)
{
    // A folder where the file should be cannot be written.
    SelectionStore::setLocationForTests(dir.path());
    // Saving over a folder fails, and that failure must come back as std::runtime_error rather
    // than being lost without notice.
    EXPECT_THROW(SelectionStore::writeAll({{QStringLiteral("User"), QStringLiteral("x")}}),
                 std::runtime_error);
}

} // namespace
