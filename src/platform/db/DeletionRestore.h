#pragma once

#include "platform/db/DeletionRecord.h"

#include <QList>
#include <QString>

#include <stdexcept>

namespace fb::db {

class Connection;

/** Why a record cannot be put back; nothing was written. */
class RestoreRefused : public std::runtime_error
{
public:
    explicit RestoreRefused(const QString& reason);
    QString reason() const { return m_reason; }

private:
    QString m_reason;
};

/**
 * Puts a deletion record's rows back, each with its own id, in one transaction, parents first
 * (the record's tables in reverse order). Identity columns are written under SET IDENTITY_INSERT.
 * A row whose id is in use again, or whose parent (by the links given) is missing, refuses the
 * whole restore with RestoreRefused naming the table and id; nothing is half restored.
 */
void restoreDeletion(Connection& connection, const QList<KeptRows>& tables,
                     const QList<ParentLink>& links);

} // namespace fb::db
