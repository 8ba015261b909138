#pragma once

#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"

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
    FailAtCommand(int n, QString message,
                  db::DatabaseError::Kind kind = db::DatabaseError::Kind::Statement);
    void commandLogged(const db::LoggedStatement& statement) override;

private:
    int m_countdown;
    QString m_message;
    db::DatabaseError::Kind m_kind;
};

/** Installs a FailAtCommand on the connection, in place of any earlier one. */
void failAtCommand(db::Connection& connection, int n,
                   const QString& message = QStringLiteral("Injected failure"));

/** The driver's word that the link is gone, at the nth command. */
inline QString linkLostMessage()
{
    return QStringLiteral("Communication link failure");
}

/** Installs a FailAtCommand whose error says the link is gone (kind ConnectionLost). */
void loseLinkAtCommand(db::Connection& connection, int n);

} // namespace fb::test
