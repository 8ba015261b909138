/*
 * Carries out a grid's Enter and Delete buttons on a dataset. When there is nothing to store or
 * delete, it tells the user through Dialogs::current() instead of calling the dataset.
 */
#include "platform/ui/RowButtons.h"

#include "platform/db/Dataset.h"
#include "platform/ui/Dialogs.h"

namespace fb::ui {

void postEditedRow(db::Dataset& rows, const QString& nothingToEnter)
{
    if (!rows.isEditing()) {
        Dialogs::current().message(nothingToEnter);
        return;
    }
    rows.post();
}

void deleteRowAfterAsking(db::Dataset& rows)
{
    // Short-circuit: isEmpty is consulted only on an active dataset.
    if (!rows.isActive() || rows.isEmpty()) {
        Dialogs::current().message(QStringLiteral("No data to delete."));
        return;
    }
    if (Dialogs::current().confirm(QStringLiteral("Are you sure you want to delete this record?")))
        rows.deleteRecord();
}

} // namespace fb::ui
