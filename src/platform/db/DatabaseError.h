#pragma once

#include <QString>

#include <stdexcept>

namespace fb::db {

/**
 * Every failure of the data-access layer: the server's or driver's own message, and whether the
 * connection itself is gone (so that the lost-connection rule can tell it from a refused row).
 */
class DatabaseError : public std::runtime_error
{
public:
    enum class Kind
    {
        Statement,      ///< the server refused the statement
        ConnectionLost, ///< the connection is closed or broken
        LoginFailed,    ///< the opening was refused or cancelled
        Timeout,        ///< the command ran past its time-out and was cancelled
        Usage,    ///< the client asked for something impossible (closed dataset, no such field)
        Unusable, ///< the database cannot be used as it is (not one, damaged, read-only, newer)
    };

    explicit DatabaseError(const QString& message, Kind kind = Kind::Statement);

    QString message() const { return m_message; }
    Kind kind() const { return m_kind; }
    bool connectionLost() const { return m_kind == Kind::ConnectionLost; }
    bool timedOut() const { return m_kind == Kind::Timeout; }

private:
    QString m_message;
    Kind m_kind;
};

/**
 * Raised by a dataset rule to refuse a row silently: the row keeps its state and values and
 * nothing is written. The default error display ignores it.
 */
class Abort : public std::exception
{
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

/** A value that does not convert to a field's type ("12a" into a number, 31/02 into a date). */
class ConversionError : public std::runtime_error
{
public:
    explicit ConversionError(const QString& message);
    QString message() const { return QString::fromStdString(what()); }
};

} // namespace fb::db
