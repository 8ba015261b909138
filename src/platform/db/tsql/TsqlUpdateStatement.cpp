/*
 * Translates one T-SQL UPDATE into a single SQLite statement that returns no rows, refusing forms
 * that SQLite would run differently.
 */
#include "platform/db/tsql/TsqlSqliteText.h"
#include "platform/db/tsql/TsqlStatementTranslator.h"

namespace fb::db::tsql {

SqliteStatement StatementTranslator::update()
{
    check();
    const qsizetype e = target(1, QStringLiteral("UPDATE"));
    if (e + 1 >= size() || !isKeyword(m_t[e + 1], u"SET"))
        refuse(QStringLiteral("The embedded database does not support this UPDATE form."));
    // Depth counts open parentheses, so SET x = (SELECT y FROM t) passes; only a FROM at depth 0
    // is refused.
    int depth = 0;
    for (qsizetype i = e + 2; i < size(); ++i) {
        if (isPunct(m_t[i], u'('))
            ++depth;
        else if (isPunct(m_t[i], u')'))
            --depth;
        else if (depth == 0 && isKeyword(m_t[i], u"FROM"))
            // SQLite's UPDATE ... FROM does not join the target as the server's does.
            refuse(QStringLiteral("UPDATE with a FROM clause is not supported by the embedded "
                                  "database."));
    }
    convertComparisons();
    // The text is rebuilt from the tokens only after convertComparisons() has run, with the count
    // of ? placeholders the statement consumes.
    return {textOf(m_t, 0, size()), placeholders(m_t), false};
}

} // namespace fb::db::tsql
