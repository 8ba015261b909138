#pragma once

#include <QString>
#include <QStringList>

namespace fb::db {

class Connection;

/**
 * A statement object: runs one command text and reads no rows. The text is usually replaced
 * before each use: cleared, one statement added, executed.
 */
class Command
{
public:
    Command(Connection* connection, QString name);

    QString name() const { return m_name; }
    QString commandText() const { return m_lines.join(QStringLiteral("\r\n")); }
    void setCommandText(const QString& text);
    void clear() { m_lines.clear(); }
    void addLine(const QString& line) { m_lines.append(line); }
    int commandTimeout() const { return m_timeout; }
    void setCommandTimeout(int seconds) { m_timeout = seconds; }
    void execute();

private:
    Connection* m_connection;
    QString m_name;
    QStringList m_lines;
    int m_timeout;
};

} // namespace fb::db
