#pragma once

#include <memory>

namespace fb::db {
class ConnectionString;
class Driver;
} // namespace fb::db

namespace fb::data {

/**
 * The driver a connection string asks for: its Provider "SQLOLEDB.1" is a SQL Server reached
 * through ODBC, the embedded provider a local file. An unknown provider gives a DatabaseError.
 */
std::unique_ptr<db::Driver> makeDriver(const db::ConnectionString& settings);

} // namespace fb::data
