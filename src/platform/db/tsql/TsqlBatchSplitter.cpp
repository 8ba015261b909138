/*
 * Splits a token list into statements. run keeps comments and whitespace as the lead of the next
 * real token. add grows the current Piece, tracking parenthesis depth and whether VALUES, SELECT
 * or SET appeared at top level. finish stores the piece and resets that state. A ";" or a
 * statement keyword closes a piece only at depth 0, so a subquery never splits.
 */
#include "platform/db/tsql/TsqlBatchSplitter.h"

namespace fb::db::tsql {

QList<Piece> BatchSplitter::run(const QList<Token>& tokens)
{
    QString lead;
    for (const Token& t : tokens) {
        if (t.isTrivia()) {
            // A comment becomes one space, so the tokens around it stay separated.
            lead += t.kind == TokenKind::Comment ? QStringLiteral(" ") : t.text;
            continue;
        }
        const Tok tok{t, lead};
        lead.clear();
        if (m_depth == 0) {
            if (t.isPunct(u';')) {
                finish();
                continue;
            }
            // In "INSERT INTO t SELECT 1 SELECT 2", the first SELECT continues the INSERT. The
            // second starts a new piece because m_sawSelect is then set.
            if (!m_cur.toks.isEmpty() &&
                ((startsStatement(tok) && !continues(tok)) || startsOtherStatement(tok)))
                finish();
        }
        add(tok);
    }
    finish();
    return m_out;
}

bool BatchSplitter::continues(const Tok& t) const
{
    const Tok& first = m_cur.toks.first();
    if (isKeyword(t, u"SELECT")) {
        if (isKeyword(first, u"INSERT") && !m_sawValues && !m_sawSelect)
            return true;
        return isAnyKeyword(m_cur.toks.last(), {u"UNION", u"ALL", u"EXCEPT", u"INTERSECT"});
    }
    if (isKeyword(t, u"SET"))
        return isKeyword(first, u"UPDATE") && !m_sawSet;
    return false;
}

void BatchSplitter::add(Tok t)
{
    if (m_cur.toks.isEmpty()) {
        m_cur.begin = t.token.offset;
        // The first token of a piece carries no lead, so the piece begins at that token's offset.
        t.lead.clear();
    }
    m_cur.end = t.token.offset + t.token.text.size();
    if (t.token.isPunct(u'(')) {
        ++m_depth;
    } else if (t.token.isPunct(u')')) {
        // An unmatched ")" leaves the depth at 0.
        if (m_depth > 0)
            --m_depth;
    } else if (m_depth == 0) {
        m_sawValues = m_sawValues || isKeyword(t, u"VALUES");
        m_sawSelect = m_sawSelect || isKeyword(t, u"SELECT");
        m_sawSet = m_sawSet || isKeyword(t, u"SET");
    }
    m_cur.toks.append(std::move(t));
}

void BatchSplitter::finish()
{
    if (!m_cur.toks.isEmpty())
        m_out.append(m_cur);
    m_cur = {};
    // Resetting the depth stops an unclosed "(" from affecting the next statement.
    m_depth = 0;
    m_sawValues = m_sawSelect = m_sawSet = false;
}

} // namespace fb::db::tsql
