/*
 * Constructors that hand the message to std::runtime_error; DatabaseError also keeps the QString
 * and its kind.
 */
#include "platform/db/DatabaseError.h"

namespace fb::db {

DatabaseError::DatabaseError(const QString& message, Kind kind)
    : std::runtime_error(message.toStdString())
    , m_message(message)
    , m_kind(kind)
{}

// No QString copy is kept: message() converts what() back.
ConversionError::ConversionError(const QString& message)
    : std::runtime_error(message.toStdString())
{}

} // namespace fb::db
