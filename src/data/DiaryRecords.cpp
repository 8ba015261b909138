// The diaries' datasets and the expense lines their dated rows keep.

#include "data/DiaryExpenseStatements.h"
#include "data/MainDataModule.h"
#include "platform/db/Field.h"

namespace fb::data {

namespace {

using diaryexpenses::Diary;

// Shown through ShowMessage whenever a diary dataset fails to open.
const QString LostConnection =
    QStringLiteral("Lost connection, please check internet and click menu File - Reconnect");

void openDiary(TMainDataModule& dm, db::Dataset& rows)
{
    // Whatever stops the opening (the server, a time-out, memory running out), the grower is
    // told the same and the diary stays closed.
    try {
        rows.open();
    } catch (...) {
        // Closing first leaves the dataset closed, whatever state the failed open left it in.
        rows.close();
        // Without a message handler, the original exception goes on to the caller instead.
        if (!dm.ShowMessage)
            throw;
        dm.ShowMessage(LostConnection);
    }
}

bool linkExists(db::Dataset& lookup, const QString& text, const QString& column)
{
    // The one dataset serves every lookup, so it is closed before its text changes.
    lookup.close();
    lookup.setCommandText(text);
    lookup.open();
    // True only when a row came back and its link column holds a value.
    return !lookup.isEmpty() && !lookup.fieldByName(column)->isNull();
}

void runOn(db::Command& command, const QString& statement)
{
    // Clearing first makes each call send exactly the one statement given.
    command.clear();
    command.addLine(statement);
    command.execute();
}

} // namespace

void TMainDataModule::PopulateSpray(int YearId, int PaddockId, int CropId)
{
    db::Dataset& rows = *ADODataSetSpray;
    rows.close();
    rows.setParameter(QStringLiteral("YearId"), YearId);
    rows.setParameter(QStringLiteral("PadId"), PaddockId);
    rows.setParameter(QStringLiteral("CropId"), CropId);
    openDiary(*this, rows);
}

// Takes the paddock first, unlike PopulateSpray, though both set the same three parameters.
void TMainDataModule::PopulateFert(int PaddockId, int YearId, int CropId)
{
    db::Dataset& rows = *ADODataSetFert;
    rows.close();
    rows.setParameter(QStringLiteral("PadId"), PaddockId);
    rows.setParameter(QStringLiteral("YearId"), YearId);
    rows.setParameter(QStringLiteral("CropId"), CropId);
    openDiary(*this, rows);
}

bool TMainDataModule::IsSprayIdInExp(int SprayId)
{
    return linkExists(*ADODSIsSprayIdInExp, diaryexpenses::existenceQuery(Diary::Spray, SprayId),
                      QStringLiteral("SprayId"));
}

bool TMainDataModule::IsFertIdInExp(int FertId)
{
    return linkExists(*ADODSIsFertIdInExp, diaryexpenses::existenceQuery(Diary::Fertiliser, FertId),
                      QStringLiteral("FertId"));
}

void TMainDataModule::KeepExpenseLineInStep(Diary diary, const diaryexpenses::DiaryRow& row)
{
    const bool spray = diary == Diary::Spray;
    db::Command& command = spray ? *ADOChangeSprayExp : *ADOChangeFertExp;
    // The existence check comes before the statement choice: a dated row updates its line if there
    // is one and inserts one otherwise.
    const bool exists = spray ? IsSprayIdInExp(row.id) : IsFertIdInExp(row.id);
    if (row.date.isValid()) {
        const QString statement =
            exists ? diaryexpenses::updateText(diary, row) : diaryexpenses::insertText(diary, row);
        // The date format statement goes first on the same command, because the insert or update
        // writes a month-first date.
        runOn(command, diaryexpenses::monthFirstDates());
        runOn(command, statement);
    } else if (exists) {
        runOn(command, diaryexpenses::deleteUndatedText(diary, row));
    }
}

void TMainDataModule::RemoveExpenseLine(Diary diary, const diaryexpenses::DiaryRow& row)
{
    runOn(diary == Diary::Spray ? *ADOChangeSprayExp : *ADOChangeFertExp,
          diaryexpenses::deleteBeforeRowText(diary, row));
}

} // namespace fb::data
