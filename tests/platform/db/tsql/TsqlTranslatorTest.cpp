/*
 * Checks the translator's output text, its statement splitting, its date handling and its refusals
 * without opening a database. The helper one requires exactly one output statement and returns its
 * text. errorOf requires a DatabaseError of kind Statement and returns its message, and records a
 * failure when nothing is thrown. A TsqlTranslator keeps its date order between translate calls,
 * so a test that changes the order either restores it or uses a new translator.
 */
#include "platform/db/tsql/TsqlTranslator.h"

#include "TsqlCases.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/ParameterText.h"
#include "platform/db/tsql/TsqlTokenizer.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace fb::db::tsql;
using fb::db::DatabaseError;

namespace {

// Uses EXPECT, and returns an empty string when no statement comes back, so a wrong count fails
// the comparison that follows instead of crashing on first().
QString one(TsqlTranslator& tr, const QString& sql)
{
    const QList<SqliteStatement> out = tr.translate(sql);
    EXPECT_EQ(out.size(), 1) << sql.toStdString();
    return out.isEmpty() ? QString() : out.first().text;
}

// Returns an empty string after ADD_FAILURE, so callers that search the message fail a second time
// instead of passing.
QString errorOf(TsqlTranslator& tr, const QString& sql)
{
    try {
        tr.translate(sql);
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.kind(), DatabaseError::Kind::Statement);
        return e.message();
    }
    ADD_FAILURE() << "no error for " << sql.toStdString();
    return {};
}

} // namespace

// Joining every token's text, trivia included, must give back the input exactly. The significant
// tokens show glued forms split apart: "12.50And" becomes a number and And, and "7WHERE" becomes 7
// and WHERE. The minus sign stays inside the exponent in "1E-5". The nested block comment and the
// trailing line comment are trivia.
TEST(TsqlTokenizer, KeepsTextAndSplitsGluedNumbersAndQuotedForms)
{
    const QString sql = QStringLiteral(
        "SELECT [a]]b], \"q\"\"n\", N'O''Brien''s', 12.50And 7WHERE 1E-5And .5 ? -- note\r\n"
        "/* outer /* inner */ still */ x<>y");
    const QList<Token> tokens = tokenize(sql);
    QString rebuilt;
    QList<Token> significant;
    for (const Token& t : tokens) {
        rebuilt += t.text;
        if (!t.isTrivia())
            significant.append(t);
    }
    EXPECT_EQ(rebuilt, sql);

    QStringList texts;
    for (const Token& t : significant)
        texts.append(t.text);
    EXPECT_EQ(texts, (QStringList{"SELECT", "[a]]b]", ",", "\"q\"\"n\"", ",", "N'O''Brien''s'", ",",
                                  "12.50", "And", "7", "WHERE", "1E-5", "And", ".5", "?", "x", "<>",
                                  "y"}));
    // Index 1 is the bracketed name: "]]" inside brackets is read as one "]". Index 3 is the
    // double-quoted name: doubled quotes are read as one.
    EXPECT_EQ(significant[1].nameValue(), QStringLiteral("a]b"));
    EXPECT_EQ(significant[3].nameValue(), QStringLiteral("q\"n"));
    EXPECT_EQ(significant[5].kind, TokenKind::UnicodeString);
    EXPECT_EQ(significant[5].stringValue(), QStringLiteral("O'Brien's"));
    EXPECT_EQ(significant[9].kind, TokenKind::Number);
    // isKeyword compares without regard to case, since the source says "WHERE" and the test asks
    // for "where".
    EXPECT_TRUE(significant[10].isKeyword(u"where"));
    EXPECT_EQ(significant[14].kind, TokenKind::Placeholder);

    for (const char* bad : {"SELECT 'open", "SELECT [open", "SELECT \"open", "/* open /* */"})
        EXPECT_THROW(tokenize(QString::fromLatin1(bad)), DatabaseError) << bad;
}

// The translator is built without schema facts, since deletes involve no date rewriting.
TEST(TsqlTranslator, CascadeDeletesBecomeDeletesByRowId)
{
    TsqlTranslator tr;
    for (const QString& sql : fb::test::tsql::businessCascade(5)) {
        const QString out = one(tr, sql);
        SCOPED_TRACE(out.toStdString());
        EXPECT_TRUE(out.startsWith(QStringLiteral("DELETE FROM ")));
        if (!sql.contains(QStringLiteral("agr.farm")))
            continue;
        // The FROM list and condition move into the sub-query unchanged.
        const qsizetype from = sql.indexOf(QStringLiteral(" FROM "));
        // "DELETE " is seven characters long, so the target is the text between it and " FROM ".
        // For example, "DELETE agr.Expenses FROM …" gives agr.Expenses. mid(from) keeps the
        // leading space of " FROM ", which lands right after ".rowid".
        const QString target = sql.mid(7, from - 7);
        EXPECT_EQ(out, QStringLiteral("DELETE FROM %1 WHERE rowid IN (SELECT %1.rowid%2)")
                           .arg(target, sql.mid(from)));
    }
    EXPECT_EQ(one(tr, fb::test::tsql::businessCascade(5).first()),
              QStringLiteral("DELETE FROM agr.Expenses WHERE rowid IN (SELECT agr.Expenses.rowid "
                             "FROM agr.Expenses, agr.Paddock, agr.farm where  agr.Farm.FarmId = "
                             "agr.Paddock.FarmId and agr.Paddock.PaddockId =  "
                             "agr.Expenses.PaddockId and agr.Farm.BusId = 5)"));
    // A FROM list of the target alone needs no sub-query.
    EXPECT_EQ(one(tr, QStringLiteral("DELETE agr.Paddock FROM agr.Paddock where  "
                                     "agr.Paddock.FarmId = 3")),
              QStringLiteral("DELETE FROM agr.Paddock where  agr.Paddock.FarmId = 3"));
    // The target may be spelt in another case than in the FROM list, or be an alias.
    EXPECT_EQ(one(tr, QStringLiteral("DELETE agr.FARM FROM agr.farm, agr.Paddock WHERE 1 = 1")),
              QStringLiteral("DELETE FROM agr.farm WHERE rowid IN (SELECT agr.farm.rowid FROM "
                             "agr.farm, agr.Paddock WHERE 1 = 1)"));
    EXPECT_EQ(one(tr, QStringLiteral("DELETE e FROM agr.Expenses AS e, agr.Paddock p WHERE "
                                     "p.PaddockId = e.PaddockId")),
              QStringLiteral("DELETE FROM agr.Expenses WHERE rowid IN (SELECT e.rowid FROM "
                             "agr.Expenses AS e, agr.Paddock p WHERE p.PaddockId = e.PaddockId)"));
    // A T-SQL delete without the FROM keyword gains it.
    EXPECT_EQ(one(tr, QStringLiteral("DELETE agr.Farm WHERE [FarmId] = 2")),
              QStringLiteral("DELETE FROM agr.Farm WHERE [FarmId] = 2"));
    for (const QString& sql : fb::test::tsql::farmCascade(1) + fb::test::tsql::fieldCascade(10) +
                                  fb::test::tsql::cropCascade(7))
        EXPECT_TRUE(one(tr, sql).startsWith(QStringLiteral("DELETE FROM agr.")))
            << sql.toStdString();

    // When the target is not in the FROM list, the statement is refused, and the message quotes
    // the statement's text.
    EXPECT_TRUE(errorOf(tr, QStringLiteral("DELETE agr.Crop FROM agr.Paddock WHERE 1 = 1"))
                    .contains(QStringLiteral("DELETE agr.Crop FROM agr.Paddock")));
}

// INSERT without INTO gains INTO. Date literals for the schema's date columns are rewritten. Glued
// numbers get a space before the keyword that follows: "7WHERE" becomes "7 WHERE" and "10And"
// becomes "10 And".
TEST(TsqlTranslator, InsertsAndUpdatesOfTheClient)
{
    TsqlTranslator tr(fb::test::tsql::schemaFacts());
    EXPECT_EQ(one(tr, QStringLiteral("INSERT agr.[Users] ([UserTypeId], [BusId]) VALUES (3,17)")),
              QStringLiteral("INSERT INTO agr.[Users] ([UserTypeId], [BusId]) VALUES (3,17)"));
    EXPECT_EQ(one(tr, fb::test::tsql::insertStoredCost(QStringLiteral("'O''Brien''s'"))),
              QStringLiteral("INSERT INTO agr.[StoredCosts] ([ExpName], [StoredCostsDate], "
                             "[UnitCost],  [ExpCatId], [BusId]) VALUES ('O''Brien''s','2008-03-25 "
                             "00:00:00',12.5,4,17)"));
    EXPECT_EQ(one(tr, QStringLiteral("UPDATE agr.[StoredCosts] SET [ExpName] = 'O''Brien''s', "
                                     "[StoredCostsDate] = '20080325', [UnitCost] = 0.1234 WHERE "
                                     "StoredCostsID = 9")),
              QStringLiteral("UPDATE agr.[StoredCosts] SET [ExpName] = 'O''Brien''s', "
                             "[StoredCostsDate] = '2008-03-25 00:00:00', [UnitCost] = 0.1234 "
                             "WHERE StoredCostsID = 9"));
    EXPECT_EQ(one(tr, fb::test::tsql::sprayExpenseInsert(QStringLiteral("'03/25/2008'"))),
              QStringLiteral("INSERT INTO agr.[Expenses] ([ExpName], [ExpPadSize], [ExpQuantity], "
                             "[UnitCost], [Expenses], [ExpCatId], [PaddockId],  [ExpCost], "
                             "[ExpDate], [YearId], [CropId], [SprayId]) VALUES ('O''Brien''s "
                             "Mix',12.5,1.5,12.5,234.375,4,10,18.75,'2008-03-25 "
                             "00:00:00',3,7,12)"));
    const QString update =
        one(tr, fb::test::tsql::sprayExpenseUpdate(QStringLiteral("'03/26/2008'")));
    EXPECT_TRUE(update.contains(QStringLiteral("[ExpDate] = '2008-03-26 00:00:00'")));
    EXPECT_TRUE(update.endsWith(QStringLiteral("[CropId] = 7 WHERE SprayId = 12")));
    EXPECT_EQ(one(tr, fb::test::tsql::sprayExpenseDelete()),
              QStringLiteral("DELETE FROM agr.[Expenses] WHERE PaddockId = 10 And YearId = 3 And "
                             "CropId = 7 And SprayId = 12"));
    // Under month-first order '12/01/2008' is 1 December.
    const QString fert = one(tr, fb::test::tsql::fertExpenseInsert(QStringLiteral("'12/01/2008'")));
    EXPECT_TRUE(fert.contains(QStringLiteral(",10,'2008-12-01 00:00:00',3,21,7)")));
}

TEST(TsqlTranslator, DateLiteralsFollowTheSessionOrder)
{
    TsqlTranslator tr(fb::test::tsql::schemaFacts());
    // The rewritten date is the text between the first quote and the closing quote, which is the
    // last character of the output.
    const auto date = [&](const QString& literal) {
        const QString out = one(tr, QStringLiteral("select * from agr.Spray where "
                                                   "agr.Spray.SpraySprayedDate > '%1'")
                                        .arg(literal));
        return out.mid(out.indexOf(u'\'') + 1).chopped(1);
    };
    EXPECT_EQ(date(QStringLiteral("03/05/2008")), QStringLiteral("2008-03-05 00:00:00"));
    EXPECT_EQ(date(QStringLiteral("20080325")), QStringLiteral("2008-03-25 00:00:00"));
    // Six digits are read as year, month and day with a two-digit year: 080325 is 2008-03-25.
    EXPECT_EQ(date(QStringLiteral("080325")), QStringLiteral("2008-03-25 00:00:00"));
    EXPECT_EQ(date(QStringLiteral("2008-03-25T14:30:05")), QStringLiteral("2008-03-25 14:30:05"));
    EXPECT_EQ(date(QStringLiteral("2008-03-25 14:30")), QStringLiteral("2008-03-25 14:30:00"));
    // Month first, "3.5.2008 2:15 PM" is 5 March, and PM adds twelve hours to give 14:15.
    EXPECT_EQ(date(QStringLiteral("3.5.2008 2:15 PM")), QStringLiteral("2008-03-05 14:15:00"));

    // The diary query switches to day first for itself and back at its end.
    const QList<SqliteStatement> diary =
        tr.translate(fb::test::tsql::sprayDiary(QStringLiteral("'05/03/2008'")));
    ASSERT_EQ(diary.size(), 1);
    EXPECT_TRUE(diary[0].returnsRows);
    EXPECT_TRUE(diary[0].text.startsWith(QStringLiteral("SELECT PaddockName,CropName,")));
    EXPECT_TRUE(diary[0].text.contains(QStringLiteral("> '2008-03-05 00:00:00' OR")));
    EXPECT_TRUE(diary[0].text.endsWith(QStringLiteral("ORDER BY PaddockName, CropName, "
                                                      "SpraySprayedDate")));
    // A failed or finished diary leaves month first in place: the batch's closing SET restores it.
    EXPECT_EQ(tr.dateOrder(), DateOrder::MonthDayYear);
    EXPECT_EQ(date(QStringLiteral("03/05/2008")), QStringLiteral("2008-03-05 00:00:00"));

    // A SET on its own lasts past its batch, as on the server.
    EXPECT_TRUE(tr.translate(QStringLiteral("SET DATEFORMAT dmy")).isEmpty());
    EXPECT_EQ(date(QStringLiteral("03/05/2008")), QStringLiteral("2008-05-03 00:00:00"));
    EXPECT_EQ(date(QStringLiteral("20080325")), QStringLiteral("2008-03-25 00:00:00"));
    // Month first is restored here, so the checks that follow read '01/02/2008' as 2 January.
    tr.setDateOrder(DateOrder::MonthDayYear);

    // Between, IN and the literal on the left.
    EXPECT_EQ(one(tr, QStringLiteral("SELECT 1 FROM agr.Expenses WHERE ExpDate NOT BETWEEN "
                                     "'01/02/2008' AND '20080301' OR ExpDate IN ('20080102', "
                                     "'01/03/2008') OR '12/31/2007' < agr.Expenses.[ExpDate] OR "
                                     "ExpName = '01/02/2008'")),
              QStringLiteral("SELECT 1 FROM agr.Expenses WHERE ExpDate NOT BETWEEN '2008-01-02 "
                             "00:00:00' AND '2008-03-01 00:00:00' OR ExpDate IN ('2008-01-02 "
                             "00:00:00', '2008-01-03 00:00:00') OR '2007-12-31 00:00:00' < "
                             "agr.Expenses.[ExpDate] OR ExpName = '01/02/2008'"));
}

TEST(TsqlTranslator, InvalidDatesAreErrorsAndLeaveTheOrderAlone)
{
    TsqlTranslator tr(fb::test::tsql::schemaFacts());
    const QString outOfRange = QStringLiteral("out-of-range value");
    // Under month-first order, 31 is not a valid month.
    EXPECT_TRUE(errorOf(tr, fb::test::tsql::sprayExpenseInsert(QStringLiteral("'31/02/2008'")))
                    .contains(outOfRange));
    for (const QString& literal :
         {QStringLiteral("'13/25/2008'"), QStringLiteral("'20080230'"),
          QStringLiteral("'01/01/1700'"), QStringLiteral("'03/25/2008 24:00'")}) {
        EXPECT_TRUE(errorOf(tr, fb::test::tsql::sprayExpenseUpdate(literal)).contains(outOfRange))
            << literal.toStdString();
    }
    // The diary batch fails on its date after its own SET dmy. The message quotes the refused
    // SELECT, and the order is still month first afterwards.
    const QString failed = errorOf(tr, fb::test::tsql::sprayDiary(QStringLiteral("'13/25/2008'")));
    EXPECT_TRUE(failed.contains(outOfRange));
    EXPECT_TRUE(failed.contains(QStringLiteral("SELECT PaddockName")));
    EXPECT_EQ(tr.dateOrder(), DateOrder::MonthDayYear);
    // Text that is not a date at all gets a different message from an out-of-range date.
    EXPECT_TRUE(errorOf(tr, QStringLiteral("UPDATE agr.Expenses SET ExpDate = 'soon'"))
                    .contains(QStringLiteral("Conversion failed")));
}

TEST(TsqlTranslator, CatalogueTextsPassWithTheirPlaceholders)
{
    TsqlTranslator tr(fb::test::tsql::schemaFacts());
    for (const QString& text : fb::test::tsql::catalogue()) {
        const fb::db::PositionalText positional = fb::db::toPositional(text);
        // Every catalogue text should pass through unchanged once its names are replaced by
        // placeholders. It should stay one statement that returns rows, with one parameter for
        // each name.
        const QList<SqliteStatement> out = tr.translate(positional.text);
        ASSERT_EQ(out.size(), 1) << text.toStdString();
        EXPECT_EQ(out[0].text, positional.text);
        EXPECT_EQ(out[0].parameterCount, positional.names.size()) << text.toStdString();
        EXPECT_TRUE(out[0].returnsRows);
    }
}

TEST(TsqlTranslator, BatchesSplitWithoutSemicolons)
{
    TsqlTranslator tr;
    // The semicolon after SET NOCOUNT ON is optional in T-SQL; the statement boundaries come from
    // the keywords. SET NOCOUNT ON yields nothing. UNION SELECT stays inside the INSERT, and the
    // parenthesised SELECT stays inside the UPDATE, which leaves three statements.
    const QList<SqliteStatement> out = tr.translate(QStringLiteral(
        "SET NOCOUNT ON; INSERT agr.Farm (FarmName) SELECT FarmName FROM agr.Farm WHERE FarmId = ? "
        "UNION SELECT 'x' UPDATE agr.Farm SET FarmName = (SELECT 'y') WHERE FarmId = ? "
        "SELECT SCOPE_IDENTITY()"));
    ASSERT_EQ(out.size(), 3);
    EXPECT_EQ(out[0].text, QStringLiteral("INSERT INTO agr.Farm (FarmName) SELECT FarmName FROM "
                                          "agr.Farm WHERE FarmId = ? UNION SELECT 'x'"));
    EXPECT_EQ(out[0].parameterCount, 1);
    EXPECT_FALSE(out[0].returnsRows);
    EXPECT_EQ(out[1].parameterCount, 1);
    // SCOPE_IDENTITY() becomes SQLite's last_insert_rowid().
    EXPECT_EQ(out[2].text, QStringLiteral("SELECT last_insert_rowid()"));
    EXPECT_TRUE(out[2].returnsRows);
    // A bracketed name with "]]" is re-quoted with double quotes as "a]b". The bracketed view name
    // is kept as written, and the trailing comment is dropped.
    EXPECT_EQ(one(tr, QStringLiteral("select [a]]b] from agr.[Farm Summary] -- why\n")),
              QStringLiteral("select \"a]b\" from agr.[Farm Summary]"));
}

TEST(TsqlTranslator, RefusesWhatItDoesNotUnderstand)
{
    TsqlTranslator tr;
    // Each statement here is refused, and its message contains the statement's first twelve
    // characters. Named parameters such as @id and :FarmId are refused along with the statement
    // kinds the translator does not handle.
    for (const char* sql : {"CREATE TABLE agr.X (a int)", "DROP TABLE agr.Farm", "EXEC sp_who",
                            "ALTER TABLE agr.Farm", "MERGE agr.Farm USING agr.Paddock",
                            "TRUNCATE TABLE agr.Farm", "FROB agr.Farm", "SET ANSI_NULLS ON",
                            "SET DATEFORMAT xyz", "SELECT * FROM agr.Farm WHERE FarmId = @id",
                            "SELECT * FROM agr.Farm WHERE FarmId = :FarmId",
                            "UPDATE agr.Farm SET FarmName = 'a' "
                            "FROM agr.Farm, agr.Paddock",
                            "INSERT agr.Farm EXEC p", "SELECT `x` FROM agr.Farm",
                            "DELETE TOP (1) FROM agr.Farm", "SELECT 'unterminated"}) {
        const QString message = errorOf(tr, QString::fromLatin1(sql));
        EXPECT_TRUE(message.contains(QString::fromLatin1(sql).left(12))) << message.toStdString();
    }
    // SQLite would read these names, or a part of them, as a parameter bound to NULL.
    for (const char* sql : {"SELECT #x FROM agr.Farm", "SELECT * FROM #Farm",
                            "UPDATE agr.Farm SET FarmName = a@b WHERE FarmId = ?"}) {
        const QString message = errorOf(tr, QString::fromLatin1(sql));
        EXPECT_TRUE(message.startsWith(QStringLiteral("Names with \"#\" or \"@\"")))
            << message.toStdString();
    }
    // The statement named is the one refused, not the whole batch.
    const QString message = errorOf(tr, QStringLiteral("SELECT 1 DROP TABLE agr.Farm SELECT 2"));
    EXPECT_TRUE(message.endsWith(QStringLiteral("Statement: DROP TABLE agr.Farm")))
        << message.toStdString();
}

TEST(TsqlTranslator, IdentityInsertRunsNothingAndExplicitIdsPassAsWritten)
{
    TsqlTranslator tr;
    // SET IDENTITY_INSERT ON and OFF produce no statements, so only the INSERT, with its explicit
    // FarmId, comes out.
    const QList<SqliteStatement> out = tr.translate(
        QStringLiteral("SET IDENTITY_INSERT agr.[Farm] ON; INSERT INTO agr.Farm (FarmId, FarmName) "
                       "VALUES (?, ?); SET IDENTITY_INSERT agr.Farm OFF"));
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(out[0].text, QStringLiteral("INSERT INTO agr.Farm (FarmId, FarmName) VALUES (?, ?)"));
    // A form with no table, with no ON or OFF, or with both is refused.
    for (const char* bad : {"SET IDENTITY_INSERT agr.Farm", "SET IDENTITY_INSERT ON",
                            "SET IDENTITY_INSERT agr.Farm ON OFF"})
        EXPECT_THROW(tr.translate(QString::fromLatin1(bad)), DatabaseError) << bad;
}
