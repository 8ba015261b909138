#include "platform/db/ParameterText.h"

namespace fb::db {

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

/** Index just past a quoted run that starts at i and closes with `close` (doubled = escaped). */
qsizetype skipQuoted(const QString& s, qsizetype i, QChar close)
{
    for (++i; i < s.size(); ++i) {
        if (s[i] == close) {
            if (i + 1 < s.size() && s[i + 1] == close) {
                ++i;
                continue;
            }
            return i + 1;
        }
    }
    return s.size();
}

/** Index just past a block comment that starts at i; block comments nest, as in T-SQL. */
qsizetype skipBlockComment(const QString& s, qsizetype i)
{
    int depth = 0;
    while (i < s.size()) {
        if (s[i] == u'/' && i + 1 < s.size() && s[i + 1] == u'*') {
            ++depth;
            i += 2;
        } else if (s[i] == u'*' && i + 1 < s.size() && s[i + 1] == u'/') {
            i += 2;
            if (--depth == 0)
                return i;
        } else {
            ++i;
        }
    }
    return s.size();
}

} // namespace

PositionalText toPositional(const QString& commandText)
{
    PositionalText out;
    const QString& s = commandText;
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        qsizetype next = i + 1;
        if (c == u'\'' || c == u'"') {
            next = skipQuoted(s, i, c);
        } else if (c == u'[') {
            next = skipQuoted(s, i, u']');
        } else if (c == u'-' && i + 1 < s.size() && s[i + 1] == u'-') {
            next = s.indexOf(u'\n', i);
            next = next < 0 ? s.size() : next;
        } else if (c == u'/' && i + 1 < s.size() && s[i + 1] == u'*') {
            // Ending at the first "*/" would take a name the server skips for a parameter
            // and bind every value after it one place off.
            next = skipBlockComment(s, i);
        } else if (c == u':' && i + 1 < s.size() && s[i + 1] == u':') {
            next = i + 2;
        } else if (c == u':' && i + 1 < s.size() && isNameStart(s[i + 1])) {
            qsizetype end = i + 1;
            while (end < s.size() && isNameChar(s[end]))
                ++end;
            out.names.append(s.mid(i + 1, end - i - 1));
            out.text += u'?';
            i = end;
            continue;
        }
        out.text += QStringView(s).mid(i, next - i);
        i = next;
    }
    return out;
}

} // namespace fb::db
