#include "setup/SetupPage.h"

#include "data/DeletionRecords.h"
#include "data/MainDataModule.h"
#include "data/SetupStatements.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/DeletionRecord.h"
#include "platform/db/Field.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorDisplay.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace fb::setup {

namespace {

QPushButton* makeButton(QWidget* parent, const QString& name, const char* caption)
{
    auto* button = new QPushButton(QLatin1String(caption), parent);
    button->setObjectName(name);
    button->setMinimumWidth(90);
    button->setAutoDefault(false);
    // A click leaves the keyboard where it is: the buttons act on the grid's row, which the
    // click itself must not leave (a new row nobody typed into would be dropped on the way).
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

QLabel* makeHeading(QWidget* parent, const char* name, const char* text)
{
    auto* heading = new QLabel(QLatin1String(text), parent);
    heading->setObjectName(QLatin1String(name));
    QFont big(QStringLiteral("Verdana"));
    big.setPixelSize(21);
    big.setBold(true);
    heading->setFont(big);
    QPalette green = heading->palette();
    green.setColor(QPalette::WindowText, QColor(0x00, 0x80, 0x00));
    heading->setPalette(green);
    return heading;
}

/** The kind of record a level delete removes, as its deletion record names it. */
QString levelName(selection::Selection::Level level)
{
    switch (level) {
    case selection::Selection::Level::Business:
        return QStringLiteral("Business");
    case selection::Selection::Level::Farm:
        return QStringLiteral("Farm");
    case selection::Selection::Level::Field:
        return QStringLiteral("Field");
    case selection::Selection::Level::Crop:
        return QStringLiteral("Crop");
    default:
        return QStringLiteral("Season");
    }
}

} // namespace

SetupPage::SetupPage(const shell::TabContext& context, QWidget* pages, const Text& text,
                     Members out, std::initializer_list<Column> columns)
    : QObject()
    , m_context(context)
    , m_caption(QLatin1String(text.caption))
{
    m_page = new QWidget(pages);
    m_page->setObjectName(QLatin1String(text.pageName));
    out.page = m_page;
    auto* layout = new QVBoxLayout(m_page);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(0);

    auto* strip = new QWidget(m_page);
    strip->setObjectName(m_page->objectName() + QStringLiteral("Top"));
    strip->setFixedHeight(61);
    auto* top = new QHBoxLayout(strip);
    top->setContentsMargins(0, 0, 0, 0);
    out.heading = makeHeading(strip, text.headingName, text.heading);
    top->addWidget(out.heading);
    top->addStretch(1);
    const QString prefix = QStringLiteral("Btn") + QLatin1String(text.prefix);
    out.append = makeButton(strip, QLatin1String(text.appendName), text.appendCaption);
    out.submit = makeButton(strip, prefix + QStringLiteral("Submit"), "Enter");
    out.del = makeButton(strip, prefix + QStringLiteral("Del"), "Delete");
    top->addWidget(out.append);
    top->addWidget(out.submit);
    top->addWidget(out.del);
    layout->addWidget(strip);

    auto* body = new QHBoxLayout;
    body->setSpacing(8);
    out.grid = new ui::DbGrid(m_page);
    out.grid->setObjectName(QLatin1String(text.gridName));
    m_grid = out.grid;
    for (const Column& column : columns) {
        if (column.title) {
            out.grid->addColumn(QLatin1String(column.field), QLatin1String(column.title),
                                column.width);
            if (m_nameField.isEmpty())
                m_nameField = QLatin1String(column.field);
        } else {
            out.grid->addColumn(QLatin1String(column.field))->setVisible(false);
        }
    }
    body->addWidget(out.grid, 1);
    auto* frame = new QLabel(m_page);
    frame->setObjectName(m_page->objectName() + QStringLiteral("Picture"));
    frame->setFixedWidth(235);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setAlignment(Qt::AlignCenter);
    frame->setPixmap(context.picture);
    body->addWidget(frame);
    layout->addLayout(body, 1);

    QWidget::setTabOrder(out.append, out.submit);
    QWidget::setTabOrder(out.submit, out.del);
    QWidget::setTabOrder(out.del, out.grid);
}

void SetupPage::appendAndFocus(db::Dataset& dataset, bool allowed, const QString& refusal)
{
    if (appendRow(dataset, allowed, refusal))
        m_grid->focusField(m_nameField);
}

void SetupPage::gridKeyDown(int& key, db::Dataset& dataset)
{
    const db::Dataset::State state = dataset.state();
    // Both Enter keys, as the keyboard driver reports them alike.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (state == db::Dataset::State::Edit) {
            dataset.post();
        } else if (state == db::Dataset::State::Insert) {
            dataset.post();
            newRow();
        }
    } else if (key == Qt::Key_Delete && state == db::Dataset::State::Browse) {
        const int before = m_cascades;
        deleteLevel();
        // With Ctrl held the grid would next offer to delete its current row, which after a
        // level delete is some other row the user never chose.
        if (m_cascades != before)
            key = 0;
    }
}

void SetupPage::refillList(selection::Selection::Level level)
{
    if (!isConnected())
        return;
    selection().refill(level);
}

std::optional<SetupPage::Chosen>
SetupPage::rowToDelete(std::optional<selection::Selection::Level> list, const QString& noSelection,
                       db::Dataset& dataset, const QString& idField, const QString& lastChance)
{
    if (list && selection().showsPlaceholder(*list)) {
        ui::Dialogs::current().message(noSelection);
        return std::nullopt;
    }
    if (!hasRowsToDelete(dataset))
        return std::nullopt;
    if (dataset.state() == db::Dataset::State::Insert) {
        dataset.cancel();
        return std::nullopt;
    }
    // The grid's current row is the one highlighted: the questions name it.
    const int id = dataset.fieldByName(idField)->asInteger();
    const QString name = dataset.fieldByName(m_nameField)->asString();
    if (!confirmDelete(lastChance, name))
        return std::nullopt;
    return Chosen{id, name};
}

bool SetupPage::confirmDelete(const QString& lastChance, const QString& name)
{
    ui::Dialogs& dialogs = ui::Dialogs::current();
    const QString line = QStringLiteral("\r\n") + name;
    return dialogs.confirm(QStringLiteral("Are you sure you want to delete this record?") + line) &&
           dialogs.confirm(lastChance + line);
}

CascadeStep SetupPage::cropsStep(const QString& statement)
{
    return {statement, [this] {
                data::MainDataModule->ADODataSetCrop->close();
                selection().empty(Level::Crop);
            }};
}

CascadeStep SetupPage::fieldsStep(const QString& statement)
{
    return {statement, [this] {
                data::MainDataModule->ADODataSetPad->close();
                selection().empty(Level::Field);
            }};
}

CascadeStep SetupPage::farmsStep(const QString& statement)
{
    return {statement, [this] {
                data::MainDataModule->ADODataSetFarm->close();
                selection().empty(Level::Farm);
            }};
}

bool SetupPage::runCascade(const Cascade& steps, selection::Selection::Level refilled,
                           const QString& name)
{
    data::TMainDataModule& dm = *data::MainDataModule;
    const QStringList savedTexts = selection().texts();
    ++m_cascades;
    // A level goes with everything under it or not at all: a statement failing half-way must not
    // leave dependent rows half deleted under a level that stays.
    try {
        // Read inside the transaction, so the rows kept are the rows its deletes see.
        db::TransactionGuard transaction(*dm.FurrowbookConnection);
        const std::unique_ptr<db::DeletionRecord> record =
            dm.StartDeletionRecord(levelName(refilled), name);
        for (const CascadeStep& step : steps)
            record->capture(*dm.FurrowbookConnection, step.statement);
        for (const db::ParentLink& beside : data::besideTableLinks())
            record->captureBeside(*dm.FurrowbookConnection, beside);
        record->write();
        for (const CascadeStep& step : steps) {
            dm.Submit(step.statement);
            if (step.then)
                step.then();
        }
        // After the given statements, so that they go as they always have.
        for (const data::setup::BesideOrphans& orphans : data::setup::besideOrphans()) {
            const db::ResultSet found = dm.FurrowbookConnection->run(orphans.count);
            if (!found.rows.isEmpty() && found.rows.first().value(0).toInt() > 0)
                dm.Submit(orphans.remove);
        }
        transaction.commit();
        record->keep();
    } catch (const std::exception& error) {
        ui::showError(error);
        ui::runGuarded([this, &savedTexts] { reloadAfterFailedCascade(savedTexts); });
        return false;
    }
    try {
        show();
        selection().populate(refilled);
    } catch (...) {
        // The delete is stored; a read that fails must not leave the deleted rows on show.
        selection().empty(refilled);
        if (db::Dataset* rows = m_grid ? m_grid->dataset() : nullptr)
            rows->close();
        throw;
    }
    return true;
}

void SetupPage::reloadAfterFailedCascade(const QStringList& savedTexts)
{
    // The follow-up steps may already have closed datasets and emptied lists; nothing was
    // deleted, so put the choices back and read them again from the database.
    selection().reload(savedTexts);
    show();
}

} // namespace fb::setup
