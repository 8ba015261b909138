/*
 * Provides a gtest fixture that builds a scratch database holding a Farm table of four rows, three
 * with BusId 7 and one with 8, then opens a dataset filtered to BusId 7 with typed fields and
 * display formats and binds a grid to it through a DataSource. The grid sits in a window under a
 * line edit, so tests can move the focus away from it. Every grid event handler appends a line to
 * events, and key events also record the dataset's state at that moment. SetUp opens the dataset,
 * shows the window, waits until it is active, focuses the grid and empties the log, so each test
 * starts from row 0 with no logged events. The remaining helpers turn a row and field name into a
 * model index, the displayed text, a click point, or raw SQL results read straight from the table.
 */
#pragma once

#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/rtl/DateText.h"
#include "platform/ui/DbGrid.h"
#include "support/QtPrinters.h"
#include "support/ScratchDatabase.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>
#include <memory>

namespace fb::test {

/**
 * A window with a line edit and a grid over three farms of business 7, the grid's events
 * written to a log. Sizes carry a CHECK, so the server can refuse a row.
 */
class DbGridFixture : public ::testing::Test
{
protected:
    // The scratch member is declared first, so it is constructed with these two statements before
    // the constructor body configures the connection; the CHECK lets the server refuse a negative
    // FarmSize.
    DbGridFixture()
        : scratch({
              QStringLiteral("CREATE TABLE Farm (FarmId INTEGER PRIMARY KEY AUTOINCREMENT, "
                             "FarmName NVARCHAR(50) COLLATE NOCASE, FarmSize FLOAT CHECK (FarmSize "
                             "IS NULL OR FarmSize >= 0), Planted DATETIME, BusId INTEGER)"),
              QStringLiteral("INSERT INTO Farm (FarmName, FarmSize, Planted, BusId) VALUES "
                             "('Home Block', 12.5, '2008-03-25 00:00:00', 7), ('Kellys', 40, "
                             "NULL, 7), ('Ridge', 3, NULL, 7), ('Elsewhere', 1, NULL, 8)"),
          })
    {
        // Set before any date is read or shown, so Planted displays as 25/03/2008 and typed dates
        // are read day first; the destructor puts the default back.
        ShortDateFormat::set(QStringLiteral("dd/mm/yyyy"));
        scratch.configure(connection);
        connection.open();
        dataset = new db::Dataset(&connection, QStringLiteral("ADODataSetFarm"), &connection);
        dataset->setCommandText(
            QStringLiteral("select * from agr.Farm where BusId = :BusId order by FarmId"));
        dataset->addField(QStringLiteral("FarmId"), db::FieldType::AutoInc);
        dataset->addField(QStringLiteral("FarmName"), db::FieldType::Text, 50);
        // The display format makes a stored 12.5 show as "12.50", while the edit role still
        // carries "12.5".
        dataset->addField(QStringLiteral("FarmSize"), db::FieldType::Float)
            ->setDisplayFormat(QStringLiteral("0.00"));
        dataset->addField(QStringLiteral("Planted"), db::FieldType::DateTime)
            ->setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
        dataset->addField(QStringLiteral("BusId"), db::FieldType::Integer);
        // With BusId 7 the dataset holds Home Block, Kellys and Ridge as rows 0 to 2, in FarmId
        // order; Elsewhere, with BusId 8, stays only in the table.
        dataset->setParameter(QStringLiteral("BusId"), 7);
        // Every new record is stamped with BusId 7, so rows added through the grid still match the
        // filter when the dataset is reopened.
        dataset->onNewRecord = [](db::Dataset& ds) {
            ds.fieldByName(QStringLiteral("BusId"))->setAsInteger(7);
        };
        source = std::make_unique<db::DataSource>(QStringLiteral("DataSourceFarm"), dataset);

        window.resize(640, 360);
        auto* layout = new QVBoxLayout(&window);
        other = new QLineEdit(&window);
        other->setObjectName(QStringLiteral("other"));
        grid = new ui::DbGrid(&window);
        grid->setObjectName(QStringLiteral("DBGridFarm"));
        layout->addWidget(other);
        layout->addWidget(grid);
        // The FarmId column is hidden, so the visible columns are FarmName, FarmSize and Planted
        // at model columns 1 to 3; BusId gets no column at all.
        grid->addColumn(QStringLiteral("FarmId"))->setVisible(false);
        grid->addColumn(QStringLiteral("FarmName"), QStringLiteral("Name"), 160);
        grid->addColumn(QStringLiteral("FarmSize"), QStringLiteral("Size"), 80);
        grid->addColumn(QStringLiteral("Planted"), QStringLiteral("Planted"), 90);
        grid->setDataSource(source.get());

        // The handlers read selectedFieldName when they run, so colExit logs the column being left
        // and colEnter the one being entered.
        grid->colEnter = [this] { log(QStringLiteral("colEnter ") + grid->selectedFieldName()); };
        grid->colExit = [this] { log(QStringLiteral("colExit ") + grid->selectedFieldName()); };
        grid->cellClick = [this](ui::DbGridColumn& c) {
            log(QStringLiteral("cellClick ") + c.fieldName());
        };
        // Logging the state on both keyDown and keyUp shows whether the grid changed the dataset
        // in between, for example "browse" on keyDown and "insert" on keyUp when Down appends a
        // row.
        grid->keyDown = [this](int& key, Qt::KeyboardModifiers) {
            log(QStringLiteral("keyDown %1 %2").arg(keyName(key), stateName()));
        };
        grid->keyUp = [this](int& key, Qt::KeyboardModifiers) {
            log(QStringLiteral("keyUp %1 %2").arg(keyName(key), stateName()));
        };
        grid->enter = [this] { log(QStringLiteral("enter")); };
    }

    // Restores the global date format so that later tests are not affected by the dd/mm/yyyy
    // setting.
    ~DbGridFixture() override { ShortDateFormat::restoreDefault(); }

    void SetUp() override
    {
        // The dataset is opened before the window is shown so the grid has rows, and the test
        // waits for activation because focus and enter events depend on an active window; a failed
        // wait aborts the test.
        dataset->open();
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        grid->setFocus();
        // Pending focus and column events are processed before the log is cleared, so they do not
        // appear in any test's expectations.
        QApplication::processEvents();
        events.clear();
    }

    void log(const QString& text) { events.append(text); }

    // QKeySequence gives the readable key name, for example "Down" or "Tab", which the tests
    // compare against.
    static QString keyName(int key) { return QKeySequence(key).toString(); }

    QString stateName() const
    {
        switch (dataset->state()) {
        case db::Dataset::State::Browse:
            return QStringLiteral("browse");
        case db::Dataset::State::Edit:
            return QStringLiteral("edit");
        case db::Dataset::State::Insert:
            return QStringLiteral("insert");
        default:
            // Every state other than browse, edit and insert is reported as "closed".
            return QStringLiteral("closed");
        }
    }

    // Looks the column up by field name and returns its model column, so FarmName gives 1.
    int col(const QString& field) const { return grid->column(field)->index(); }

    QModelIndex cell(int row, const QString& field) const
    {
        return grid->model()->index(row, col(field));
    }

    // Returns the display-role text, meaning formatted values such as "12.50".
    QString shown(int row, const QString& field) const
    {
        return cell(row, field).data().toString();
    }

    QPoint centre(int row, const QString& field) const
    {
        // Returns the cell's centre in viewport coordinates, which is where click sends its mouse
        // events.
        return grid->visualRect(cell(row, field)).center();
    }

    void click(int row, const QString& field)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(row, field));
    }

    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(grid, Qt::Key(key), modifiers);
    }

    void type(const QString& text) { QTest::keyClicks(grid, text); }

    QString value(const QString& field) const { return dataset->fieldByName(field)->asString(); }

    // Reads the table directly, bypassing the dataset, and joins the rows with commas, for example
    // "Home Block,Ridge,Elsewhere".
    QString raw(const QString& sql) const { return scratch.rawQuery(sql).join(u','); }

    // Members are destroyed in reverse order, so the window and its grid go before the data
    // source, the connection and the scratch database.
    ScratchDatabase scratch;
    db::Connection connection;
    // Records the dialogs shown during a test and gives them the answer the test scripted with
    // answerOk or answerCancel.
    ScriptedDialogs dialogs;
    db::Dataset* dataset = nullptr;
    std::unique_ptr<db::DataSource> source;
    QStringList events;
    QWidget window;
    QLineEdit* other = nullptr;
    ui::DbGrid* grid = nullptr;
};

} // namespace fb::test
