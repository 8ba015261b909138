/*
 * Parses text of "Key=Value" pairs separated by ";" into an ordered list, looks keys up by their
 * trimmed, case-blind form, and writes the list back out. parse hands each pair to set, so a key
 * given twice keeps its first place and its last value. toString runs each value through
 * quoteValue so that parse reads every written value back as it was.
 */
#include "platform/db/ConnectionString.h"

#include "platform/db/DatabaseError.h"

namespace fb::db {

namespace {

// "OLE DB Services", " ole db  services " and "OLE DB SERVICES" name the same key.
QString normalisedKey(const QString& key)
{
    // simplified trims both ends and turns each inner run of whitespace into one space; case is
    // left as given and only sameKey ignores it.
    return key.simplified();
}

bool sameKey(const QString& a, const QString& b)
{
    return normalisedKey(a).compare(normalisedKey(b), Qt::CaseInsensitive) == 0;
}

bool isBlank(QChar c)
{
    // Only these four separate pairs and surround quoted values, while an unquoted value is
    // trimmed of any whitespace.
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

DatabaseError syntaxError(const QString& what, const QString& text)
{
    return DatabaseError(
        QStringLiteral("The connection string is not valid: %1 in \"%2\".").arg(what, text),
        DatabaseError::Kind::Usage);
}

} // namespace

ConnectionString ConnectionString::parse(const QString& text)
{
    ConnectionString result;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        // Skips blanks and empty segments, so ";;a=1;" reads as one pair and a trailing ";" adds
        // nothing.
        while (i < n && (isBlank(text[i]) || text[i] == u';'))
            ++i;
        if (i >= n)
            break;

        const qsizetype keyStart = i;
        while (i < n && text[i] != u'=' && text[i] != u';')
            ++i;
        // The key ends at the first "=" or ";": "Server" at the end or "Server;x=1" throws.
        if (i >= n || text[i] != u'=')
            throw syntaxError(QStringLiteral("a key without \"=\""), text);
        const QString key = normalisedKey(text.mid(keyStart, i - keyStart));
        // Catches "=5" and "  =5", whose key is empty once simplified.
        if (key.isEmpty())
            throw syntaxError(QStringLiteral("a value without a key"), text);
        ++i; // '='

        while (i < n && isBlank(text[i]))
            ++i;
        QString value;
        // Trace: {a;b}}c} closes on "}", turns the doubled "}}" into one "}" and ends at the last
        // brace, giving a;b}c.
        if (i < n && (text[i] == u'{' || text[i] == u'"' || text[i] == u'\'')) {
            // Braces double "}" inside; OLE DB's quotes double the quote character.
            const QChar close = text[i] == u'{' ? QChar(u'}') : text[i];
            ++i;
            bool closed = false;
            while (i < n) {
                if (text[i] == close) {
                    if (i + 1 < n && text[i + 1] == close) {
                        value += close;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                value += text[i++];
            }
            if (!closed)
                throw syntaxError(QStringLiteral("a quoted value of \"%1\" is not closed").arg(key),
                                  text);
            // After the closing character only blanks may come before ";" or the end.
            while (i < n && isBlank(text[i]))
                ++i;
            if (i < n && text[i] != u';')
                throw syntaxError(QStringLiteral("text after the quoted value of \"%1\"").arg(key),
                                  text);
        } else {
            const qsizetype valueStart = i;
            while (i < n && text[i] != u';')
                ++i;
            // An unquoted value runs to the next ";", so it can never hold one.
            value = text.mid(valueStart, i - valueStart).trimmed();
        }
        // A key given twice keeps its first place and takes the later value.
        result.set(key, value);
    }
    return result;
}

QString ConnectionString::value(const QString& key) const
{
    for (const auto& pair : m_pairs) {
        if (sameKey(pair.first, key))
            return pair.second;
    }
    // An absent key gives an empty string, as does an empty value; contains tells them apart.
    return {};
}

bool ConnectionString::contains(const QString& key) const
{
    for (const auto& pair : m_pairs) {
        if (sameKey(pair.first, key))
            return true;
    }
    return false;
}

void ConnectionString::set(const QString& key, const QString& value)
{
    for (auto& pair : m_pairs) {
        if (sameKey(pair.first, key)) {
            pair.second = value;
            return;
        }
    }
    // set is the only place pairs are added, so each key is stored once: simplified, in the case
    // first given.
    m_pairs.append({normalisedKey(key), value});
}

void ConnectionString::remove(const QString& key)
{
    m_pairs.removeIf([&](const QPair<QString, QString>& pair) { return sameKey(pair.first, key); });
}

QString ConnectionString::toString() const
{
    QStringList parts;
    parts.reserve(m_pairs.size());
    for (const auto& pair : m_pairs)
        parts.append(pair.first + u'=' + quoteValue(pair.second));
    // Pairs are joined without a trailing ";"; no pairs give an empty string.
    return parts.join(u';');
}

QString ConnectionString::quoteValue(const QString& value)
{
    // Any blank that parse() trims off an unquoted value, not only spaces and tabs: a password
    // ending in a no-break space must log in as typed.
    bool needsBraces = !value.isEmpty() && (value.front().isSpace() || value.back().isSpace());
    for (const QChar c : value) {
        if (c == u';' || c == u'=' || c == u'{' || c == u'}' || c == u'"' || c == u'\'') {
            needsBraces = true;
            break;
        }
    }
    // Example: "x}y" becomes "{x}}y}", "p;w" becomes "{p;w}", and an empty value is written bare
    // as "Key=".
    if (!needsBraces)
        return value;
    QString quoted = value;
    quoted.replace(QStringLiteral("}"), QStringLiteral("}}"));
    return u'{' + quoted + u'}';
}

} // namespace fb::db
