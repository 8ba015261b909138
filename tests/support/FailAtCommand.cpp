#include "support/FailAtCommand.h"

#include "platform/db/DatabaseError.h"

#include <memory>

namespace fb::test {

FailAtCommand::FailAtCommand(int n, QString message)
    : m_countdown(n)
    , m_message(std::move(message))
{}

void FailAtCommand::commandLogged(const db::LoggedStatement&)
{
    if (m_countdown > 0 && --m_countdown == 0)
        throw db::DatabaseError(m_message);
}

void failAtCommand(db::Connection& connection, int n, const QString& message)
{
    connection.setCommandObserver(std::make_shared<FailAtCommand>(n, message));
}

} // namespace fb::test
