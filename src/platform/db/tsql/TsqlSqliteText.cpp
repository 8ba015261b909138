/*
 * Writes translated tokens back out as SQLite text. sqliteText respells a single token; appendText
 * joins a range of tokens with each one's recorded leading whitespace; textOf builds a whole range
 * at once; placeholders counts the "?" parameters.
 */
#include "platform/db/tsql/TsqlSqliteText.h"

namespace fb::db::tsql {

namespace {

bool isWordChar(QChar c)
{
    // Matches the characters the tokenizer allows inside a word.
    return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#' || c == u'$';
}

} // namespace

QString sqliteText(const Token& t)
{
    switch (t.kind) {
    case TokenKind::UnicodeString:
        return quoteString(t.stringValue());
    case TokenKind::BracketName:
        // SQLite's brackets have no escape for "]"; a double-quoted name has one.
        if (t.nameValue().contains(u']'))
            return u'"' + QString(t.nameValue()).replace(u'"', QStringLiteral("\"\"")) + u'"';
        return t.text;
    case TokenKind::Number:
        if (t.text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)) {
            QString hex = t.text.mid(2);
            // A blob literal needs an even count of hex digits, so "0x1F3" becomes X'01F3'.
            if (hex.size() % 2 != 0)
                hex.prepend(u'0');
            return QStringLiteral("X'") + hex + u'\'';
        }
        return t.text;
    case TokenKind::Operator:
        if (t.text == u"!<")
            return QStringLiteral(">=");
        if (t.text == u"!>")
            return QStringLiteral("<=");
        return t.text;
    default:
        return t.text;
    }
}

void appendText(QString& out, const Toks& toks, qsizetype from, qsizetype to, bool keepFirstLead)
{
    for (qsizetype i = from; i < to; ++i) {
        const QString text = sqliteText(toks[i].token);
        // The first token's whitespace is dropped unless keepFirstLead, so a range appended after
        // fixed text starts directly.
        const QString lead = i == from && !keepFirstLead ? QString() : toks[i].lead;
        // Without a blank, "7" followed by "WHERE" with no whitespace between them would be
        // written as one word.
        if (lead.isEmpty() && !out.isEmpty() && !text.isEmpty() && isWordChar(out.back()) &&
            isWordChar(text.front()))
            out += u' ';
        out += lead;
        out += text;
    }
}

QString textOf(const Toks& toks, qsizetype from, qsizetype to)
{
    QString out;
    appendText(out, toks, from, to, false);
    return out;
}

int placeholders(const Toks& toks)
{
    int n = 0;
    for (const Tok& t : toks) {
        if (t.token.kind == TokenKind::Placeholder)
            ++n;
    }
    return n;
}

} // namespace fb::db::tsql
