/*
 * Splits a batch into tokens covering all of its text, whitespace and comments included; each
 * token keeps its kind, its exact text and its offset. tokenize runs a Scanner, whose next picks
 * the kind from the first characters and moves m_pos past the token, after which run slices that
 * text out of the batch. An unclosed string, name or block comment throws a DatabaseError naming
 * the batch. Token's methods then read keywords, punctuation, and the unescaped values of names
 * and strings.
 */
#include "platform/db/tsql/TsqlTokenizer.h"

#include "platform/db/DatabaseError.h"

namespace fb::db::tsql {

namespace {

bool isWordStart(QChar c)
{
    // Digits cannot start a word, so they reach number() first; "@" starts a Variable instead.
    return c.isLetter() || c == u'_' || c == u'#';
}
bool isWordPart(QChar c)
{
    // "@", "#" and "$" inside a word keep "a@b" as one Word, which check then refuses.
    return c.isLetterOrNumber() || c == u'_' || c == u'#' || c == u'@' || c == u'$';
}
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
bool isHexDigit(QChar c)
{
    return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

[[noreturn]] void fail(const QString& message, const QString& sql)
{
    throw DatabaseError(message + QStringLiteral(" Statement: ") + sql.trimmed());
}

class Scanner
{
public:
    explicit Scanner(const QString& sql)
        : m_sql(sql)
        , m_n(sql.size())
    {}

    QList<Token> run()
    {
        QList<Token> tokens;
        while (m_pos < m_n) {
            const qsizetype start = m_pos;
            const TokenKind kind = next(tokens);
            // Each token's text is the exact slice it covers, so joining all the texts gives back
            // the batch.
            tokens.append(Token{kind, m_sql.mid(start, m_pos - start), start});
        }
        return tokens;
    }

private:
    // Past the end this gives a null QChar, so lookahead such as at(m_pos + 1) needs no bounds
    // check.
    QChar at(qsizetype i) const { return i < m_n ? m_sql.at(i) : QChar(); }

    TokenKind next(const QList<Token>& before)
    {
        const QChar c = at(m_pos);
        // A run of whitespace is one token.
        if (c.isSpace()) {
            while (m_pos < m_n && at(m_pos).isSpace())
                ++m_pos;
            return TokenKind::Whitespace;
        }
        // A line comment runs up to the line break and leaves the break for the next whitespace
        // token.
        if (c == u'-' && at(m_pos + 1) == u'-') {
            while (m_pos < m_n && at(m_pos) != u'\n' && at(m_pos) != u'\r')
                ++m_pos;
            return TokenKind::Comment;
        }
        if (c == u'/' && at(m_pos + 1) == u'*')
            return blockComment();
        // The N is consumed first so quoted starts on the quote; the token text keeps the N.
        if ((c == u'N' || c == u'n') && at(m_pos + 1) == u'\'') {
            ++m_pos;
            quoted(u'\'', u'\'',
                   QStringLiteral("Unclosed quotation mark after the character string."));
            return TokenKind::UnicodeString;
        }
        if (c == u'\'') {
            quoted(u'\'', u'\'',
                   QStringLiteral("Unclosed quotation mark after the character string."));
            return TokenKind::String;
        }
        if (c == u'[') {
            quoted(u'[', u']', QStringLiteral("Unclosed bracketed name."));
            return TokenKind::BracketName;
        }
        if (c == u'"') {
            quoted(u'"', u'"', QStringLiteral("Unclosed quoted name."));
            return TokenKind::QuotedName;
        }
        // A number starts with a digit, or with "." before a digit where no name or ")" comes just
        // before.
        if (isDigit(c) || (c == u'.' && isDigit(at(m_pos + 1)) && !followsName(before)))
            return number();
        if (isWordStart(c)) {
            while (m_pos < m_n && isWordPart(at(m_pos)))
                ++m_pos;
            return TokenKind::Word;
        }
        // "@" is a word part, so "@@IDENTITY" is one Variable.
        if (c == u'@') {
            ++m_pos;
            while (m_pos < m_n && isWordPart(at(m_pos)))
                ++m_pos;
            return TokenKind::Variable;
        }
        // Every remaining kind is at least one character, so the scanner always advances.
        ++m_pos;
        if (c == u'?')
            return TokenKind::Placeholder;
        if (c == u'(' || c == u')' || c == u',' || c == u'.' || c == u';')
            return TokenKind::Punctuation;
        const QChar d = at(m_pos);
        // Two-character operators: "<=", "<>", ">=", "!=", "!<" and "!>".
        if ((c == u'<' && (d == u'=' || d == u'>')) || (c == u'>' && d == u'=') ||
            (c == u'!' && (d == u'=' || d == u'<' || d == u'>'))) {
            ++m_pos;
            return TokenKind::Operator;
        }
        // ":" is an operator so that check can refuse named parameters.
        if (QStringView(u"=<>+-*/%&|^~!:").contains(c))
            return TokenKind::Operator;
        // Any other character becomes a single-character token of its own.
        return TokenKind::Other;
    }

    // ".5" is a number, but the dot of "t.5" (written against a name) is a qualifier.
    static bool followsName(const QList<Token>& before)
    {
        return !before.isEmpty() && (before.last().isName() || before.last().isPunct(u')'));
    }

    TokenKind blockComment()
    {
        // T-SQL block comments nest.
        int depth = 0;
        while (m_pos < m_n) {
            if (at(m_pos) == u'/' && at(m_pos + 1) == u'*') {
                ++depth;
                m_pos += 2;
            } else if (at(m_pos) == u'*' && at(m_pos + 1) == u'/') {
                m_pos += 2;
                if (--depth == 0)
                    return TokenKind::Comment;
            } else {
                ++m_pos;
            }
        }
        // The end of the batch came before depth returned to zero.
        fail(QStringLiteral("Missing end comment mark '*/'."), m_sql);
    }

    // A closing character written twice stands for itself.
    void quoted(QChar open, QChar close, const QString& unterminated)
    {
        // The doubled closer keeps "'it''s'" one token; unescape later makes it "it's".
        Q_ASSERT(at(m_pos) == open);
        ++m_pos;
        while (m_pos < m_n) {
            if (at(m_pos) == close) {
                if (at(m_pos + 1) == close) {
                    m_pos += 2;
                    continue;
                }
                ++m_pos;
                return;
            }
            ++m_pos;
        }
        // The end of the batch came before the closing character.
        fail(unterminated, m_sql);
    }

    TokenKind number()
    {
        // "0x" counts as a number even with no hex digits after it.
        if (at(m_pos) == u'0' && (at(m_pos + 1) == u'x' || at(m_pos + 1) == u'X')) {
            m_pos += 2;
            while (m_pos < m_n && isHexDigit(at(m_pos)))
                ++m_pos;
            return TokenKind::Number;
        }
        while (isDigit(at(m_pos)))
            ++m_pos;
        if (at(m_pos) == u'.') {
            ++m_pos;
            while (isDigit(at(m_pos)))
                ++m_pos;
        }
        // An exponent only when digits follow: "5And" is 5 then And, "1E-5And" is 1E-5 then And.
        if (at(m_pos) == u'e' || at(m_pos) == u'E') {
            qsizetype p = m_pos + 1;
            if (at(p) == u'+' || at(p) == u'-')
                ++p;
            if (isDigit(at(p))) {
                m_pos = p;
                while (isDigit(at(m_pos)))
                    ++m_pos;
            }
        }
        return TokenKind::Number;
    }

    // A reference to the text being scanned: the Scanner must not outlive it.
    const QString& m_sql;
    const qsizetype m_n;
    qsizetype m_pos = 0;
};

// prefix is 1 for N'..'; the opening and closing characters are cut off and each doubled closer
// becomes one, so "[a]]b]" gives "a]b".
QString unescape(const QString& text, qsizetype prefix, QChar close)
{
    QString inner = text.mid(prefix + 1, text.size() - prefix - 2);
    inner.replace(QString(2, close), QString(close));
    return inner;
}

} // namespace

bool Token::isKeyword(QStringView keyword) const
{
    // Only Word tokens match, so [FROM] or "FROM" in quotes is never a keyword.
    return kind == TokenKind::Word && text.compare(keyword, Qt::CaseInsensitive) == 0;
}

bool Token::isPunct(QChar c) const
{
    return kind == TokenKind::Punctuation && text.size() == 1 && text.at(0) == c;
}

QString Token::nameValue() const
{
    switch (kind) {
    case TokenKind::BracketName:
        return unescape(text, 0, u']');
    case TokenKind::QuotedName:
        return unescape(text, 0, u'"');
    default:
        // Words and any other kinds give their text unchanged.
        return text;
    }
}

QString Token::stringValue() const
{
    if (kind == TokenKind::String)
        return unescape(text, 0, u'\'');
    if (kind == TokenKind::UnicodeString)
        return unescape(text, 1, u'\'');
    // Any kind other than a string gives its raw text.
    return text;
}

QString quoteString(const QString& value)
{
    QString out = value;
    // Doubling each quote turns the value it's into 'it''s'.
    out.replace(u'\'', QStringLiteral("''"));
    return u'\'' + out + u'\'';
}

QList<Token> tokenize(const QString& sql)
{
    return Scanner(sql).run();
}

} // namespace fb::db::tsql
