/*
 * Small helpers shared by the four setup pages. Their checks speak to the user through the current
 * dialogs and report failure by a false result or, inside a post, by throwing db::Abort. The file
 * also supplies the first steps of every level delete.
 */
#include "setup/SetupParts.h"

#include "data/MainDataModule.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Dialogs.h"

namespace fb::setup {

int parentId(const selection::Selection& selection, Level level, const QString& refusal)
{
    const std::optional<int> id = selection.id(level);
    if (!id) {
        ui::Dialogs::current().message(refusal);
        // Throwing from the before-post handler stops the post, so the caller never gets an id.
        throw db::Abort();
    }
    return *id;
}

bool isConnected()
{
    return data::MainDataModule->FurrowbookConnection->isOpen();
}

bool appendRow(db::Dataset& dataset, bool allowed, const QString& refusal)
{
    // A closed dataset was never loaded for the selection: a new row would belong nowhere.
    if (!allowed || !dataset.isActive()) {
        ui::Dialogs::current().message(refusal);
        return false;
    }
    dataset.append();
    // The state, not the call, decides success, so the caller focuses the grid only once a row is
    // really being inserted.
    return dataset.state() == db::Dataset::State::Insert;
}

bool hasRowsToDelete(const db::Dataset& dataset)
{
    if (dataset.isActive() && !dataset.isEmpty())
        return true;
    ui::Dialogs::current().message(QStringLiteral("No data to delete."));
    return false;
}

void postRow(db::Dataset& dataset, const QString& refusal)
{
    // Following the header, this covers both edit and insert; a browsing row gets the refusal text
    // instead.
    if (dataset.isEditing())
        dataset.post();
    else
        ui::Dialogs::current().message(refusal);
}

Cascade linesAndDiaries(const std::function<QString(const QString& table)>& statementFor)
{
    data::TMainDataModule& dm = *data::MainDataModule;
    // The closures capture the data module by reference; runCascade runs each one right after its
    // statement.
    return {
        {statementFor(QStringLiteral("Expenses")), [&dm] { dm.ADODataSetCDExp->close(); }},
        {statementFor(QStringLiteral("Revenue")), [&dm] { dm.ADODataSetRev->close(); }},
        {statementFor(QStringLiteral("Fertilizer")), [&dm] { dm.ADODataSetFert->close(); }},
        {statementFor(QStringLiteral("Spray")), [&dm] { dm.ADODataSetSpray->close(); }},
    };
}

} // namespace fb::setup
