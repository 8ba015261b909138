/*
 * Keeps a command text as lines joined with CRLF and runs it through its connection. It uses its
 * own timeout, which starts at the connection's default of 20 seconds.
 */
#include "platform/db/Command.h"

#include "platform/db/Connection.h"

namespace fb::db {

Command::Command(Connection* connection, QString name)
    : m_connection(connection)
    , m_name(std::move(name))
    , m_timeout(Connection::DefaultCommandTimeout)
{}

void Command::setCommandText(const QString& text)
{
    m_lines.clear();
    m_lines.append(text);
}

void Command::execute()
{
    m_connection->execute(commandText(), m_timeout);
}

} // namespace fb::db
