#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace fb::data {

class TMainDataModule;

/** One choice of a farm diary's sort box: the item's text, its three keys and a column the
 * listed rows must have. */
struct FarmDiarySort
{
    QString item;
    QStringList keys;
    /** Rows with no value here are left out; empty for no such condition. */
    QString requiredField;
};

/** "Date Sprayed", "Date Consulted", "Field": the farm spray diary's orders. */
const QList<FarmDiarySort>& farmSprayDiarySorts();
/** "Date Applied", "Field": the farm fertiliser diary's orders. */
const QList<FarmDiarySort>& farmFertDiarySorts();
/** The sort whose item is exactly text (letter case counts); none for any other text. */
std::optional<FarmDiarySort> farmDiarySort(const QList<FarmDiarySort>& sorts, const QString& text);

// The farm diaries: one season's applications on every field of a farm, dated after from or
// undated. The query reads its date day first and leaves the session reading month first, as
// the diaries' expense lines expect.

QString farmSprayDiaryText(int yearId, int farmId, QDate from, const FarmDiarySort& sort);
QString farmFertDiaryText(int yearId, int farmId, QDate from, const FarmDiarySort& sort);

/** Closes ADOSprayDiary, gives it the farm spray diary's text and opens it. */
void openFarmSprayDiary(TMainDataModule& dm, int yearId, int farmId, QDate from,
                        const FarmDiarySort& sort);
/** Closes ADOFertDiary, gives it the farm fertiliser diary's text and opens it. */
void openFarmFertDiary(TMainDataModule& dm, int yearId, int farmId, QDate from,
                       const FarmDiarySort& sort);

} // namespace fb::data
