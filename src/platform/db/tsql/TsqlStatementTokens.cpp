/*
 * Holds small helpers over the translator's tokens. refuse throws the DatabaseError that names the
 * statement. The keyword sets classify words regardless of letter case through Token::isKeyword.
 * nameEnd and nameParts read dotted names such as schema.table.column as alternating name and "."
 * tokens.
 */
#include "platform/db/tsql/TsqlStatementTokens.h"

#include "platform/db/DatabaseError.h"

namespace fb::db::tsql {

void refuse(const QString& why, const QString& statement)
{
    // The statement text is trimmed so the message ends at its last character.
    throw DatabaseError(why + QStringLiteral(" Statement: ") + statement.trimmed());
}

bool isAnyKeyword(const Tok& t, std::initializer_list<QStringView> words)
{
    for (QStringView w : words) {
        if (t.token.isKeyword(w))
            return true;
    }
    return false;
}

bool startsStatement(const Tok& t)
{
    return isAnyKeyword(t, {u"SELECT", u"INSERT", u"UPDATE", u"DELETE", u"SET"});
}

bool startsOtherStatement(const Tok& t)
{
    return isAnyKeyword(
        t, {u"ALTER",       u"BACKUP",   u"BEGIN",    u"BREAK",   u"BULK",       u"CHECKPOINT",
            u"COMMIT",      u"CONTINUE", u"CREATE",   u"DBCC",    u"DEALLOCATE", u"DECLARE",
            u"DENY",        u"DROP",     u"EXEC",     u"EXECUTE", u"GO",         u"GOTO",
            u"GRANT",       u"IF",       u"KILL",     u"MERGE",   u"PRINT",      u"RAISERROR",
            u"RECONFIGURE", u"RESTORE",  u"RETURN",   u"REVOKE",  u"ROLLBACK",   u"SAVE",
            u"SHUTDOWN",    u"THROW",    u"TRUNCATE", u"USE",     u"WAITFOR",    u"WHILE"});
}

bool isReserved(const Tok& t)
{
    return isAnyKeyword(t, {u"SELECT", u"INSERT", u"UPDATE", u"DELETE", u"SET", u"FROM", u"WHERE",
                            u"VALUES", u"INTO", u"TOP", u"AS", u"ON", u"JOIN", u"ORDER", u"GROUP",
                            u"BY", u"OUTPUT", u"DEFAULT"});
}

bool isComparison(const Tok& t)
{
    if (t.token.kind != TokenKind::Operator)
        return false;
    const QString& op = t.token.text;
    // Includes the T-SQL forms "!<" and "!>", which sqliteText writes as ">=" and "<=".
    return op == u"=" || op == u"<>" || op == u"!=" || op == u"<" || op == u"<=" || op == u">" ||
           op == u">=" || op == u"!<" || op == u"!>";
}

qsizetype nameEnd(const Toks& toks, qsizetype i)
{
    // Returns -1 when i is outside the list or does not start a name.
    if (i < 0 || i >= toks.size() || !toks[i].token.isName())
        return -1;
    // Advances over each "." plus name pair: for "a.b.c" starting at a it returns the index of c,
    // and for "a." it stays at a.
    while (i + 2 < toks.size() && isPunct(toks[i + 1], u'.') && toks[i + 2].token.isName())
        i += 2;
    return i;
}

QStringList nameParts(const Toks& toks, qsizetype first, qsizetype last)
{
    QStringList parts;
    // Steps by two to skip the dots; first and last must bound a name found by nameEnd, since
    // every other token is taken as a part.
    for (qsizetype i = first; i <= last; i += 2)
        parts.append(toks[i].token.nameValue().toLower());
    return parts;
}

} // namespace fb::db::tsql
