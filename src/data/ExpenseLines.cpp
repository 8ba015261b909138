// The expense lines of a crop and their totals.

#include "data/ExpenseStatements.h"
#include "data/MainDataModule.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"

namespace fb::data {

namespace {

// Reads ExpSubTot from a dataset the caller has already opened. A NULL sum becomes a default Money
// instead of an error.
Money sumOf(db::Dataset& total)
{
    const db::Field* sum = total.fieldByName(QStringLiteral("ExpSubTot"));
    return sum->isNull() ? Money() : sum->asMoney();
}

} // namespace

// Mode 0 loads the lines of one category and mode 1 every line of the crop. Any other mode is a
// caller error: with no ShowMessage handler it throws a Usage DatabaseError, and otherwise it
// shows the message and carries on.
void TMainDataModule::PopulateExpenses(int YearId, int PaddockId, quint8 Mode, int CatId,
                                       int CropId)
{
    db::Dataset& lines = *ADODataSetCDExp;
    QString text;
    switch (Mode) {
    case 0:
        text = expenses::linesOfCategory(YearId, PaddockId, CatId, CropId);
        break;
    case 1:
        text = expenses::linesOfCrop(YearId, PaddockId, CropId);
        break;
    default: {
        const QString callerError =
            QStringLiteral("Error in proc PopulateExpenses, please see programmer");
        if (!ShowMessage)
            throw db::DatabaseError(callerError, db::DatabaseError::Kind::Usage);
        ShowMessage(callerError);
    }
        // After the message, the dataset keeps its current command text, so it reloads what it
        // showed before.
        text = lines.commandText();
        break;
    }
    // The dataset is closed before the text changes. An empty text leaves it closed instead of
    // opening it with no command.
    lines.close();
    lines.setCommandText(text);
    if (!text.isEmpty())
        lines.open();
}

// Closing before binding makes the new parameter values apply when the dataset reopens. The names
// YearId, PadId, CropId and CatId must match the dataset's own command.
Money TMainDataModule::GetExpenseSubTotal(int YearId, int PaddockId, int CropId, int CatId)
{
    db::Dataset& total = *ADODataSetExpSubTotal;
    total.close();
    total.setParameter(QStringLiteral("YearId"), YearId);
    total.setParameter(QStringLiteral("PadId"), PaddockId);
    total.setParameter(QStringLiteral("CropId"), CropId);
    total.setParameter(QStringLiteral("CatId"), CatId);
    total.open();
    return sumOf(total);
}

// Works like GetExpenseSubTotal, but without the category parameter.
Money TMainDataModule::GetExpenseTotal(int YearId, int PaddockId, int CropId)
{
    db::Dataset& total = *ADODataSetExpTotal;
    total.close();
    total.setParameter(QStringLiteral("YearId"), YearId);
    total.setParameter(QStringLiteral("PadId"), PaddockId);
    total.setParameter(QStringLiteral("CropId"), CropId);
    total.open();
    return sumOf(total);
}

} // namespace fb::data
