/*
 * Tests parsing and writing of semicolon-separated key=value connection text. Keys match ignoring
 * case and surrounding blanks, and a value may be wrapped in braces, with a closing brace doubled
 * inside, or in single or double quotes, with the quote doubled inside. Malformed text is a Usage
 * error. quoteValue wraps only values that would not read back as written, so a value appended
 * after "Key=" stays one pair, and parsing toString's output gives back the same pairs. set keeps
 * an existing key's place, and a repeated key keeps its first place and takes the later value.
 */
#include "platform/db/ConnectionString.h"

#include "platform/db/DatabaseError.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using fb::db::ConnectionString;
using fb::db::DatabaseError;

namespace {

// Six pairs, one of them with blanks around both its key and its = sign.
const QString Production =
    QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;Initial Catalog=furrowbook_prod;"
                   "Data Source=203.0.113.7,1433;Network Library=DBMSSOCN;OLE DB Services = -2");

// Keys in their stored order and spelling, which is the spelling of the first time each key was
// seen.
QStringList keysOf(const ConnectionString& cs)
{
    QStringList keys;
    for (const auto& pair : cs.pairs())
        keys.append(pair.first);
    return keys;
}

// Returns the kind of error parse throws; Statement stands for no throw at all, since every caller
// expects Usage.
DatabaseError::Kind kindOfParse(const QString& text)
{
    try {
        ConnectionString::parse(text);
    } catch (const DatabaseError& e) {
        return e.kind();
    }
    return DatabaseError::Kind::Statement; // parsed: not what the callers expect
}

} // namespace

TEST(ConnectionString, ParsesTheProductionStringWithBlanksAroundKeys)
{
    const ConnectionString cs = ConnectionString::parse(Production);
    EXPECT_EQ(cs.pairs().size(), 6);
    EXPECT_EQ(cs.value(QStringLiteral("Provider")), QStringLiteral("SQLOLEDB.1"));
    EXPECT_EQ(cs.value(QStringLiteral("Data Source")), QStringLiteral("203.0.113.7,1433"));
    EXPECT_EQ(cs.value(QStringLiteral("OLE DB Services")), QStringLiteral("-2"));
    // Lookup ignores case and outer blanks, and a double blank inside still matches the single one
    // stored.
    EXPECT_EQ(cs.value(QStringLiteral(" ole db  services ")), QStringLiteral("-2"));
    EXPECT_EQ(cs.value(QStringLiteral("INITIAL CATALOG")), QStringLiteral("furrowbook_prod"));
    EXPECT_TRUE(cs.contains(QStringLiteral("network library")));
    EXPECT_FALSE(cs.contains(QStringLiteral("User ID")));
}

TEST(ConnectionString, ReadsBracesDoubledClosingBracesAndOleDbQuotes)
{
    // Inside braces "}}" is one brace and ; = { are plain characters; inside quotes a doubled
    // quote is one quote. "Empty=" gives a present key with an empty value, and braces keep the
    // blanks inside them.
    const ConnectionString cs = ConnectionString::parse(
        QStringLiteral("PWD={a;b}}c=d{};UID = \"sa\"\"m;x\" ; Name='it''s';Empty=;Spaced={ x }"));
    EXPECT_EQ(cs.value(QStringLiteral("PWD")), QStringLiteral("a;b}c=d{"));
    EXPECT_EQ(cs.value(QStringLiteral("UID")), QStringLiteral("sa\"m;x"));
    EXPECT_EQ(cs.value(QStringLiteral("Name")), QStringLiteral("it's"));
    EXPECT_EQ(cs.value(QStringLiteral("Empty")), QString());
    EXPECT_TRUE(cs.contains(QStringLiteral("Empty")));
    EXPECT_EQ(cs.value(QStringLiteral("Spaced")), QStringLiteral(" x "));
    EXPECT_EQ(cs.pairs().size(), 5);
}

TEST(ConnectionString, RefusesMalformedTextAsUsageErrors)
{
    // An opening brace never closed.
    EXPECT_EQ(kindOfParse(QStringLiteral("Password={abc;User ID=x")), DatabaseError::Kind::Usage);
    // "}}" is an escaped brace, so the value's closing brace is still missing.
    EXPECT_EQ(kindOfParse(QStringLiteral("Password={ab}}")), DatabaseError::Kind::Usage);
    EXPECT_EQ(kindOfParse(QStringLiteral("Password=\"abc")), DatabaseError::Kind::Usage);
    // A part with no = sign.
    EXPECT_EQ(kindOfParse(QStringLiteral("Provider=SQLOLEDB.1;Garbage")),
              DatabaseError::Kind::Usage);
    // An empty key.
    EXPECT_EQ(kindOfParse(QStringLiteral("=value")), DatabaseError::Kind::Usage);
    // Text after a value's closing brace.
    EXPECT_EQ(kindOfParse(QStringLiteral("Password={ab}c")), DatabaseError::Kind::Usage);
    // Empty text and bare separators parse without error.
    EXPECT_NO_THROW(ConnectionString::parse(QString()));
    EXPECT_NO_THROW(ConnectionString::parse(QStringLiteral(" ; ;")));
}

TEST(ConnectionString, APasswordWithSeparatorsRoundTripsWithoutAddingAKey)
{
    ConnectionString cs = ConnectionString::parse(Production);
    const QString password = QStringLiteral("a;b}c=d{");
    cs.set(QStringLiteral("User ID"), QStringLiteral("grower"));
    cs.set(QStringLiteral("Password"), password);
    const QString text = cs.toString();
    // The value is braced with its } doubled: a;b}c=d{ is written as {a;b}}c=d{}.
    EXPECT_TRUE(text.endsWith(QStringLiteral(";Password={a;b}}c=d{}"))) << text.toStdString();

    const ConnectionString back = ConnectionString::parse(text);
    // The separators inside the password add no key when parsed back.
    EXPECT_EQ(keysOf(back), keysOf(cs));
    EXPECT_EQ(back.value(QStringLiteral("Password")), password);
    EXPECT_EQ(back.value(QStringLiteral("User ID")), QStringLiteral("grower"));
}

TEST(ConnectionString, CredentialsAppendedQuotedStayOneValueEach)
{
    // The reconnect appends the credentials to the base string; quoted, a hostile value
    // cannot become a key of its own.
    const QString user = QStringLiteral("x;Initial Catalog=master");
    const QString password = QStringLiteral("p'w\"d;Data Source=evil,1433");
    const QString text = Production + QStringLiteral(";User ID=") +
                         ConnectionString::quoteValue(user) + QStringLiteral(";Password=") +
                         ConnectionString::quoteValue(password);
    const ConnectionString cs = ConnectionString::parse(text);
    // Six pairs from the base string plus User ID and Password, with the base's Initial Catalog
    // and Data Source left as they were.
    EXPECT_EQ(cs.pairs().size(), 8);
    EXPECT_EQ(cs.value(QStringLiteral("Initial Catalog")), QStringLiteral("furrowbook_prod"));
    EXPECT_EQ(cs.value(QStringLiteral("Data Source")), QStringLiteral("203.0.113.7,1433"));
    EXPECT_EQ(cs.value(QStringLiteral("User ID")), user);
    EXPECT_EQ(cs.value(QStringLiteral("Password")), password);
}

TEST(ConnectionString, QuotesOnlyWhatNeedsQuoting)
{
    EXPECT_EQ(ConnectionString::quoteValue(QStringLiteral("plain.value,1433")),
              QStringLiteral("plain.value,1433"));
    // An empty value is written as nothing at all.
    EXPECT_EQ(ConnectionString::quoteValue(QString()), QString());
    EXPECT_EQ(ConnectionString::quoteValue(QStringLiteral(" lead")), QStringLiteral("{ lead}"));
    EXPECT_EQ(ConnectionString::quoteValue(QStringLiteral("trail ")), QStringLiteral("{trail }"));
    EXPECT_EQ(ConnectionString::quoteValue(QStringLiteral("a=b")), QStringLiteral("{a=b}"));
    EXPECT_EQ(ConnectionString::quoteValue(QStringLiteral("it's")), QStringLiteral("{it's}"));
    // A lone } is braced and doubled: {}}}.
    EXPECT_EQ(ConnectionString::quoteValue(QStringLiteral("}")), QStringLiteral("{}}}"));
}

TEST(ConnectionString, ValuesWithAnyBlankAtAnEndReadBackAsWritten)
{
    // Every character trimmed() takes off an unquoted value: no-break, vertical tab, form
    // feed, ideographic and line separator.
    for (const char16_t blank : {u'\u00a0', u'\v', u'\f', u'\u3000', u'\u2028'}) {
        for (const QString& password :
             {QStringLiteral("secret") + QChar(blank), QChar(blank) + QStringLiteral("secret"),
              QString(QChar(blank))}) {
            // Traces the blank by its code point.
            SCOPED_TRACE(int(blank));
            const QString text = Production + QStringLiteral(";Password=") +
                                 ConnectionString::quoteValue(password) +
                                 QStringLiteral(";User ID=grower");
            const ConnectionString cs = ConnectionString::parse(text);
            EXPECT_EQ(cs.value(QStringLiteral("Password")), password);
            EXPECT_EQ(cs.value(QStringLiteral("User ID")), QStringLiteral("grower"));

            // A value set directly must also survive toString followed by parse.
            ConnectionString set;
            set.set(QStringLiteral("Data Source"), password);
            EXPECT_EQ(ConnectionString::parse(set.toString()).pairs(), set.pairs());
        }
    }
}

TEST(ConnectionString, SetKeepsThePlaceRemoveDropsAndARepeatedKeyTakesTheLaterValue)
{
    // "a=3" repeats A: the pair stays first, spelled A, and takes the value 3.
    ConnectionString cs = ConnectionString::parse(QStringLiteral("A=1;B=2;a=3"));
    EXPECT_EQ(keysOf(cs), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(cs.value(QStringLiteral("A")), QStringLiteral("3"));
    // " b " finds B and keeps its place, while C is new and goes last.
    cs.set(QStringLiteral(" b "), QStringLiteral("x"));
    cs.set(QStringLiteral("C"), QStringLiteral("y"));
    EXPECT_EQ(cs.toString(), QStringLiteral("A=3;B=x;C=y"));
    // remove matches keys ignoring case as well.
    cs.remove(QStringLiteral("a"));
    EXPECT_EQ(cs.toString(), QStringLiteral("B=x;C=y"));
}
