#include "platform/db/tsql/TsqlDateLiteral.h"
#include "platform/db/tsql/TsqlStatementTranslator.h"

// A date-time column holds 'YYYY-MM-DD HH:MM:SS' text in SQLite, so a string literal it meets
// is read as the server would read it and rewritten in that form.

namespace fb::db::tsql {

bool StatementTranslator::isDateColumn(qsizetype i) const
{
    return i >= 0 && i < size() && m_t[i].token.isName() &&
           m_dates.contains(m_t[i].token.nameValue().toLower());
}

/** The date-time column just before position i, stepping over NOT: "col NOT BETWEEN". */
bool StatementTranslator::dateColumnBefore(qsizetype i) const
{
    if (i >= 0 && isKeyword(m_t[i], u"NOT"))
        --i;
    return isDateColumn(i);
}

void StatementTranslator::convert(qsizetype i)
{
    Token& t = m_t[i].token;
    if (!t.isString())
        return;
    const DateRead r = readDate(t.stringValue(), m_order);
    if (r.fault == DateFault::OutOfRange)
        refuse(QStringLiteral("The conversion of a varchar data type to a datetime data type "
                              "resulted in an out-of-range value."));
    if (r.fault == DateFault::Malformed)
        refuse(QStringLiteral(
            "Conversion failed when converting date and/or time from character string."));
    t.kind = TokenKind::String;
    t.text = quoteString(r.iso);
}

/**
 * String literals compared with a date-time column: col op 'lit', 'lit' op col,
 * col [NOT] BETWEEN 'a' AND 'b', col [NOT] IN ('a', 'b'); also SET col = 'lit'.
 */
void StatementTranslator::convertComparisons()
{
    QList<qsizetype> hits;
    for (qsizetype i = 0; i < size(); ++i) {
        const Token& t = m_t[i].token;
        if (t.isString()) {
            if (i >= 2 && isComparison(m_t[i - 1]) && isDateColumn(i - 2))
                hits.append(i);
            if (i + 2 < size() && isComparison(m_t[i + 1])) {
                const qsizetype e = nameEnd(m_t, i + 2);
                if (e >= 0 && isDateColumn(e) && !(e + 1 < size() && isPunct(m_t[e + 1], u'(')))
                    hits.append(i);
            }
            if (i >= 2 && isKeyword(m_t[i - 1], u"BETWEEN") && dateColumnBefore(i - 2)) {
                hits.append(i);
                if (i + 2 < size() && isKeyword(m_t[i + 1], u"AND"))
                    hits.append(i + 2);
            }
        } else if (t.isKeyword(u"IN") && dateColumnBefore(i - 1) && i + 1 < size() &&
                   isPunct(m_t[i + 1], u'(')) {
            for (qsizetype k = i + 2; k + 1 < size(); k += 2) {
                if (!(isPunct(m_t[k + 1], u',') || isPunct(m_t[k + 1], u')')))
                    break;
                hits.append(k);
                if (isPunct(m_t[k + 1], u')'))
                    break;
            }
        }
    }
    for (qsizetype i : hits)
        convert(i);
}

} // namespace fb::db::tsql
