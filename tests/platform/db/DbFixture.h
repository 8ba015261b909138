/*
 * Provides a gtest fixture that builds a scratch database from a fixed list of statements,
 * configures a connection from it and opens it before each test. Tests build datasets over the
 * farms through farms() and check stored data through raw(), which queries the scratch database
 * rather than the connection under test. The seed holds three farms, two of them with BusId 7,
 * three paddocks on farms 1 and 2, and four expense lines, three with BusId 7.
 */
#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "support/QtPrinters.h"
#include "support/ScratchDatabase.h"

#include <gtest/gtest.h>

namespace fb::test {

/** A scratch file with a farm, two fields and a few expense lines, and a connection on it. */
class DbFixture : public ::testing::Test
{
protected:
    DbFixture()
        : scratch({
              QStringLiteral("CREATE TABLE Farm (FarmId INTEGER PRIMARY KEY AUTOINCREMENT, "
                             "FarmName NVARCHAR(50) COLLATE NOCASE, FarmComment TEXT COLLATE "
                             "NOCASE, BusId INTEGER)"),
              QStringLiteral("CREATE TABLE Paddock (PaddockId INTEGER PRIMARY KEY AUTOINCREMENT, "
                             "PaddockName NVARCHAR(50) COLLATE NOCASE, PaddockSize FLOAT, FarmId "
                             "INTEGER)"),
              QStringLiteral("CREATE TABLE Expenses (ExpenseID INTEGER PRIMARY KEY AUTOINCREMENT, "
                             "ExpCatID INTEGER, ExpName NVARCHAR(50) COLLATE NOCASE, UnitCost "
                             "MONEY, Expenses MONEY, ExpDate DATETIME, BusId INTEGER)"),
              QStringLiteral("INSERT INTO Farm (FarmName, BusId) VALUES ('Home Block', 7), "
                             "('Kellys', 7), ('Elsewhere', 8)"),
              QStringLiteral("INSERT INTO Paddock (PaddockName, PaddockSize, FarmId) VALUES "
                             "('Top', 12.5, 1), ('Creek', 40, 1), ('Far', 3, 2)"),
              QStringLiteral("INSERT INTO Expenses (ExpCatID, ExpName, UnitCost, Expenses, "
                             "ExpDate, BusId) VALUES (3, 'Urea', 12.3456, 100, '2008-03-25 "
                             "00:00:00', 7), (4, 'Roundup', 5.5, 20, '2008-01-02 00:00:00', 7), "
                             "(3, 'MAP', 0.5, 1, '2008-02-01 00:00:00', 7), (3, 'DAP', 1, 2, "
                             "'2008-02-01 00:00:00', 9)"),
          })
    {
        // The connection takes its settings from the scratch database before it is opened; tests
        // that swap the driver close it and open it again.
        scratch.configure(connection);
        connection.open();
    }

    // Returns a new dataset on each call, filtered to BusId 7, which with the seed data means Home
    // Block and Kellys.
    db::Dataset* farms()
    {
        auto* ds = new db::Dataset(&connection, QStringLiteral("Farms"), &connection);
        ds->setCommandText(QStringLiteral("select * from agr.Farm where BusId = :BusId"));
        ds->setParameter(QStringLiteral("BusId"), 7);
        return ds;
    }

    // Joins the returned values with commas, so a single count reads as "3".
    QString raw(const QString& sql) { return scratch.rawQuery(sql).join(u','); }

    // Declared before connection, so the scratch database is built before the connection and
    // destroyed after it.
    ScratchDatabase scratch;
    db::Connection connection;
};

using db::Dataset;

} // namespace fb::test
