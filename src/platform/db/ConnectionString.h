#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace fb::db {

/**
 * A connection string of "Key=Value" pairs separated by ";". Keys compare ignoring case and
 * blanks around them ("OLE DB Services = -2"). A value holding ";", "=", "{", "}", quotes or
 * blanks at either end is written in braces with "}" doubled ({a;b}}c} is a;b}c), so a
 * password can never add a key.
 */
class ConnectionString
{
public:
    ConnectionString() = default;
    /** Throws DatabaseError on text that is not a connection string (an unclosed brace). */
    static ConnectionString parse(const QString& text);

    QString value(const QString& key) const;
    bool contains(const QString& key) const;
    /** Replaces the value of an existing key (keeping its place) or appends the key. */
    void set(const QString& key, const QString& value);
    void remove(const QString& key);
    QList<QPair<QString, QString>> pairs() const { return m_pairs; }

    QString toString() const;
    /** One value as it must be written in a connection string. */
    static QString quoteValue(const QString& value);

private:
    QList<QPair<QString, QString>> m_pairs;
};

} // namespace fb::db
