#pragma once

#include "platform/rtl/Money.h"

#include <QDate>
#include <QString>

#include <optional>

/**
 * The statements that keep a diary row's expense line in step with it. A spray row becomes a
 * line of category 4 linked by SprayId, a fertiliser row one of category 3 linked by FertId.
 * Dates are written month first through the short date format, which is "dd/mm/yyyy" again
 * once a statement is built.
 */
namespace fb::data::diaryexpenses {

enum class Diary
{
    Spray,
    Fertiliser,
};

/** The values of a diary row that its expense line takes. */
struct DiaryRow
{
    int id = 0;
    /** None where the row has no name: its line has none either. */
    std::optional<QString> name;
    double area = 0;
    double rate = 0;
    fb::Money unitCost;
    fb::Money expense;
    fb::Money costPerHectare;
    int paddockId = 0;
    QDate date; ///< invalid while the row is only planned
    int yearId = 0;
    int cropId = 0;
};

/** The category of a diary's lines: 4 for sprays, 3 for fertiliser. */
int categoryOf(Diary diary);

/** Whether the row has its line: the line's link column where it names the row's id. */
QString existenceQuery(Diary diary, int id);
QString insertText(Diary diary, const DiaryRow& row);
QString updateText(Diary diary, const DiaryRow& row);
/** Removes the line of a row whose date was cleared. */
QString deleteUndatedText(Diary diary, const DiaryRow& row);
/** Removes the line of a row that is about to be deleted. */
QString deleteBeforeRowText(Diary diary, const DiaryRow& row);

/**
 * Sent before a statement that writes a month-first date: another statement may have left the
 * session reading dates day first.
 */
QString monthFirstDates();

} // namespace fb::data::diaryexpenses
