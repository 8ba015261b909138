#include "platform/db/tsql/TsqlSqliteText.h"
#include "platform/db/tsql/TsqlStatementTranslator.h"

namespace fb::db::tsql {

/**
 * DELETE t FROM t, u, ... WHERE c deletes the rows of t that take part in the join; SQLite
 * says it as DELETE FROM t WHERE rowid IN (SELECT t.rowid FROM t, u, ... WHERE c).
 */
SqliteStatement StatementTranslator::remove()
{
    check();
    qsizetype i = 1;
    const bool leadingFrom = i < size() && isKeyword(m_t[i], u"FROM");
    if (leadingFrom)
        ++i;
    const qsizetype targetFirst = i;
    const qsizetype targetLast = target(i, QStringLiteral("DELETE"));
    const qsizetype next = targetLast + 1;

    if (next < size() && isKeyword(m_t[next], u"FROM"))
        return joinDelete(targetFirst, targetLast, next);
    if (next < size() && !isKeyword(m_t[next], u"WHERE"))
        refuse(QStringLiteral("The embedded database does not support this DELETE form."));
    convertComparisons();
    QString out = QStringLiteral("DELETE FROM ");
    appendText(out, m_t, targetFirst, size(), false);
    return {out, placeholders(m_t), false};
}

SqliteStatement StatementTranslator::joinDelete(qsizetype targetFirst, qsizetype targetLast,
                                                qsizetype from)
{
    const qsizetype where = topLevelWhere(from + 1);
    const QList<TableRef> refs = tableRefs(from + 1, where);
    if (refs.isEmpty())
        refuse(QStringLiteral("The FROM clause of the DELETE names no table."));
    const TableRef t = deleteTarget(refs, targetFirst, targetLast);

    convertComparisons();
    const qsizetype last = size();
    QString out = QStringLiteral("DELETE FROM ");
    appendText(out, m_t, t.first, t.last + 1, false);
    if (refs.size() == 1 && t.alias < 0 && t.first == from + 1 && t.last + 1 == where) {
        // Nothing to join: the condition applies to the table itself. Anything else in the
        // FROM list goes to SQLite in the sub-query below: dropped here, "FROM t whre c"
        // would delete every row.
        appendText(out, m_t, where, last, true);
        return {out, placeholders(m_t), false};
    }
    out += QStringLiteral(" WHERE rowid IN (SELECT ");
    if (t.alias >= 0)
        appendText(out, m_t, t.alias, t.alias + 1, false);
    else
        appendText(out, m_t, t.first, t.last + 1, false);
    out += QStringLiteral(".rowid FROM");
    appendText(out, m_t, from + 1, last, true);
    out += u')';
    return {out, placeholders(m_t), false};
}

/** The WHERE of the statement from position from on, outside brackets; size() when none. */
qsizetype StatementTranslator::topLevelWhere(qsizetype from) const
{
    int depth = 0;
    for (qsizetype i = from; i < size(); ++i) {
        if (isPunct(m_t[i], u'('))
            ++depth;
        else if (isPunct(m_t[i], u')'))
            --depth;
        else if (depth == 0 && isKeyword(m_t[i], u"WHERE"))
            return i;
    }
    return size();
}

QList<StatementTranslator::TableRef> StatementTranslator::tableRefs(qsizetype from,
                                                                    qsizetype to) const
{
    QList<TableRef> refs;
    int depth = 0;
    bool atStart = true;
    for (qsizetype i = from; i < to; ++i) {
        const Tok& t = m_t[i];
        if (isPunct(t, u'(')) {
            ++depth;
            atStart = false;
            continue;
        }
        if (isPunct(t, u')')) {
            --depth;
            continue;
        }
        if (depth != 0)
            continue;
        if (isPunct(t, u',') || isKeyword(t, u"JOIN")) {
            atStart = true;
            continue;
        }
        if (!atStart)
            continue;
        atStart = false;
        const qsizetype e = nameEnd(m_t, i);
        if (e < 0 || e >= to)
            continue;
        TableRef ref{i, e, -1};
        qsizetype a = e + 1;
        if (a < to && isKeyword(m_t[a], u"AS"))
            ++a;
        if (a < to && m_t[a].token.isName() &&
            !isAnyKeyword(m_t[a], {u"ON", u"JOIN", u"INNER", u"LEFT", u"RIGHT", u"FULL", u"OUTER",
                                   u"CROSS", u"WHERE", u"WITH"}))
            ref.alias = a;
        refs.append(ref);
        i = ref.alias >= 0 ? ref.alias : e;
    }
    return refs;
}

/** The target names a table of the FROM list, in any letter case, or its alias. */
StatementTranslator::TableRef StatementTranslator::deleteTarget(const QList<TableRef>& refs,
                                                                qsizetype targetFirst,
                                                                qsizetype targetLast) const
{
    const QStringList wanted = nameParts(m_t, targetFirst, targetLast);
    QList<TableRef> matches;
    for (const TableRef& r : refs) {
        const bool hit =
            r.alias >= 0
                ? wanted.size() == 1 && m_t[r.alias].token.nameValue().toLower() == wanted[0]
                : nameParts(m_t, r.first, r.last) == wanted ||
                      (wanted.size() == 1 && m_t[r.last].token.nameValue().toLower() == wanted[0]);
        if (hit)
            matches.append(r);
    }
    if (matches.isEmpty())
        refuse(QStringLiteral("The table to delete from is not in the FROM clause."));
    if (matches.size() > 1)
        refuse(QStringLiteral("The table to delete from is ambiguous in the FROM clause."));
    return matches.first();
}

} // namespace fb::db::tsql
