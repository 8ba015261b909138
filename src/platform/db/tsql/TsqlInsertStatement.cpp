/*
 * Translates an INSERT for SQLite: it reads the target and an optional column list, and under
 * VALUES it passes single-token items aimed at date-time columns to convert. Forms other than
 * VALUES, SELECT or DEFAULT after the target are refused. The INTO that SQLite needs is inserted
 * only after pairValues and convertComparisons, so the token indices they use still match the
 * statement as written.
 */
#include "platform/db/tsql/TsqlSqliteText.h"
#include "platform/db/tsql/TsqlStatementTranslator.h"

namespace fb::db::tsql {

SqliteStatement StatementTranslator::insert()
{
    check();
    qsizetype i = 1;
    const bool hasInto = i < size() && isKeyword(m_t[i], u"INTO");
    if (hasInto)
        ++i;
    // target returns the last part of a dotted name, so i lands on the token after the table name.
    i = target(i, QStringLiteral("INSERT")) + 1;

    QStringList columns;
    if (i < size() && isPunct(m_t[i], u'('))
        i = readInsertColumns(i + 1, columns);
    if (i < size() && isKeyword(m_t[i], u"VALUES"))
        pairValues(i + 1, columns);
    else if (!(i < size() && (isKeyword(m_t[i], u"SELECT") || isKeyword(m_t[i], u"DEFAULT"))))
        refuse(QStringLiteral("The embedded database does not support this INSERT form."));
    convertComparisons();

    // SQLite needs the INTO the server lets the client leave out.
    if (!hasInto)
        m_t.insert(1, Tok{Token{TokenKind::Word, QStringLiteral("INTO"), 0}, QStringLiteral(" ")});
    return {textOf(m_t, 0, size()), placeholders(m_t), false};
}

/** The lower-case column names from i up to the ")"; returns the index after it. */
qsizetype StatementTranslator::readInsertColumns(qsizetype i, QStringList& columns) const
{
    // Each column is a dotted name followed by "," or ")"; running out of tokens or meeting
    // anything else is refused.
    for (;;) {
        const qsizetype e = nameEnd(m_t, i);
        if (e < 0 || e + 1 >= size())
            refuse(QStringLiteral("The column list of the INSERT is not understood."));
        // Only the last part is kept, lower-cased, so "t.[OrderDate]" is matched against m_dates
        // as "orderdate".
        columns.append(m_t[e].token.nameValue().toLower());
        // Skips the name's last part and the separator after it.
        i = e + 2;
        if (isPunct(m_t[e + 1], u')'))
            return i;
        if (!isPunct(m_t[e + 1], u','))
            refuse(QStringLiteral("The column list of the INSERT is not understood."));
    }
}

/** VALUES (...), (...): a lone string literal under a date-time column is a date. */
void StatementTranslator::pairValues(qsizetype i, const QStringList& columns)
{
    // Walks each parenthesised row; depth lets a nested call like f(a, b) count as one item.
    while (i < size() && isPunct(m_t[i], u'(')) {
        int depth = 0;
        int column = 0;
        qsizetype itemStart = i + 1;
        qsizetype k = i;
        for (; k < size(); ++k) {
            const Tok& t = m_t[k];
            if (isPunct(t, u'(')) {
                ++depth;
                continue;
            }
            const bool closes = isPunct(t, u')') && depth == 1;
            if ((isPunct(t, u',') && depth == 1) || closes) {
                // An item of exactly one token under a column in m_dates goes to convert: for
                // columns (d, n) and ('2024-01-02', 5), the string sits at itemStart and the comma
                // at itemStart + 1. Without a column list columns is empty and nothing is
                // converted.
                if (k == itemStart + 1 && column < columns.size() &&
                    m_dates.contains(columns[column]))
                    convert(itemStart);
                ++column;
                itemStart = k + 1;
            }
            // The ")" that brings depth back to zero ends the row.
            if (isPunct(t, u')') && --depth == 0)
                break;
        }
        i = k + 1;
        // A comma leads to the next row; anything else ends the VALUES list.
        if (i < size() && isPunct(m_t[i], u','))
            ++i;
        else
            break;
    }
}

} // namespace fb::db::tsql
