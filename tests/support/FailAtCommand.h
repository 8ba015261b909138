#pragma once

#include "platform/db/Connection.h"

#include <QString>

namespace fb::test {

/**
 * Fails the nth command from its installation (1 = the next) with a DatabaseError carrying the
 * message, as a server refusing the statement would; the command is in the statement log by
 * then. The commands before and after it run as usual.
 */
class FailAtCommand : public db::CommandObserver
{
public:
    FailAtCommand(int n, QString message);
    void commandLogged(const db::LoggedStatement& statement) override;

private:
    int m_countdown;
    QString m_message;
};

/** Installs a FailAtCommand on the connection, in place of any earlier one. */
void failAtCommand(db::Connection& connection, int n,
                   const QString& message = QStringLiteral("Injected failure"));

} // namespace fb::test
