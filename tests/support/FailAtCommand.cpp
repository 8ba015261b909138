#include "support/FailAtCommand.h"

#include "platform/db/DatabaseError.h"

#include <memory>

namespace fb::test {

FailAtCommand::FailAtCommand(int n, QString message, db::DatabaseError::Kind kind)
    : m_countdown(n)
    , m_message(std::move(message))
    , m_kind(kind)
{}

void FailAtCommand::commandLogged(const db::LoggedStatement&)
{
    // Counts down on each logged command and throws when the count reaches zero. With n = 2, the
    // first command passes, the second throws, and after that the count stays at 0, so later
    // commands run as usual; an n of 0 or less never throws.
    if (m_countdown > 0 && --m_countdown == 0)
        throw db::DatabaseError(m_message, m_kind);
}

void failAtCommand(db::Connection& connection, int n, const QString& message)
{
    connection.setCommandObserver(std::make_shared<FailAtCommand>(n, message));
}

void loseLinkAtCommand(db::Connection& connection, int n)
{
    connection.setCommandObserver(std::make_shared<FailAtCommand>(
        n, linkLostMessage(), db::DatabaseError::Kind::ConnectionLost));
}

} // namespace fb::test
