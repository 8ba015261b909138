/*
 * Builds the SQL text that finds, adds, changes and removes the agr.Expenses line belonging to one
 * spray or fertiliser diary row. Values are formatted through the sql helpers and dates through
 * monthFirst. Each write statement therefore expects a session that reads dates month first, which
 * is what monthFirstDates sets. Nothing here runs a statement; the caller picks which text to
 * send.
 */
#include "data/DiaryExpenseStatements.h"

#include "data/SqlText.h"
#include "platform/rtl/DateText.h"

#include <QStringList>

namespace fb::data::diaryexpenses {

namespace {

bool isSpray(Diary diary)
{
    return diary == Diary::Spray;
}

QString linkColumn(Diary diary)
{
    return isSpray(diary) ? QStringLiteral("SprayId") : QStringLiteral("FertId");
}

/** The short date format is month first while the date is printed, day first afterwards. */
QString monthFirst(QDate date)
{
    // The destructor puts the day-first format back even if quoting the date throws, so the
    // month-first setting never outlives this call.
    struct DayFirstAfterwards
    {
        ~DayFirstAfterwards() { fb::ShortDateFormat::set(QStringLiteral("dd/mm/yyyy")); }
    } restore;
    fb::ShortDateFormat::set(QStringLiteral("mm/dd/yyyy"));
    // The date prints month then day, so 5 March gives 03/05 rather than 05/03.
    return sql::quotedShortDate(date);
}

/** The row's name as the line takes it: quoted, or NULL where the row has none. */
QString lineName(const DiaryRow& row)
{
    // NULL goes in unquoted, so the column gets a real null rather than the text NULL.
    return row.name ? sql::quoted(*row.name) : QStringLiteral("NULL");
}

} // namespace

int categoryOf(Diary diary)
{
    // These are the ExpCatId values written into every line of the diary.
    return isSpray(diary) ? 4 : 3;
}

QString existenceQuery(Diary diary, int id)
{
    return isSpray(diary)
               ? QStringLiteral("select SprayId from agr.Expenses where SprayID = ") + sql::id(id)
               : QStringLiteral("select FertId from agr.Expenses where FertID = ") + sql::id(id);
}

QString insertText(Diary diary, const DiaryRow& row)
{
    const QString name = lineName(row);
    const QString area = sql::number(row.area);
    const QString rate = sql::number(row.rate);
    const QString unitCost = sql::money(row.unitCost);
    const QString expense = sql::money(row.expense);
    const QString category = sql::id(categoryOf(diary));
    const QString paddock = sql::id(row.paddockId);
    const QString cost = sql::money(row.costPerHectare);
    const QString year = sql::id(row.yearId);
    const QString crop = sql::id(row.cropId);
    const QString id = sql::id(row.id);
    // The date is formatted once, before either statement is built, so the format switch happens a
    // single time per call.
    const QString date = monthFirst(row.date);
    // The column lists differ in order between the two diaries: for fertiliser, ExpCost comes
    // before PaddockId and FertId before CropId. Each value list must follow its own column list
    // position for position.
    if (isSpray(diary))
        return QStringLiteral("INSERT INTO agr.[Expenses] ([ExpName], [ExpPadSize], "
                              "[ExpQuantity], [UnitCost], [Expenses], [ExpCatId], [PaddockId],  "
                              "[ExpCost], [ExpDate], [YearId], [CropId], [SprayId]) VALUES (") +
               QStringList{name,    area, rate, unitCost, expense, category,
                           paddock, cost, date, year,     crop,    id}
                   .join(u',') +
               u')';
    return QStringLiteral("INSERT INTO agr.[Expenses] ([ExpName], [ExpPadSize], [ExpQuantity], "
                          "[UnitCost], [Expenses], [ExpCatId], [ExpCost], [PaddockId],  "
                          "[ExpDate], [YearId], [FertId], [CropId]) VALUES (") +
           QStringList{name, area,    rate, unitCost, expense, category,
                       cost, paddock, date, year,     id,      crop}
               .join(u',') +
           u')';
}

QString updateText(Diary diary, const DiaryRow& row)
{
    const QString date = monthFirst(row.date);
    // Every column the insert sets is rewritten except the link column, which instead picks the
    // line in the WHERE clause.
    return QStringLiteral("UPDATE agr.[Expenses] SET [ExpName] = ") + lineName(row) +
           QStringLiteral(", [ExpPadSize] = ") + sql::number(row.area) +
           QStringLiteral(", [ExpQuantity] = ") + sql::number(row.rate) +
           QStringLiteral(", [UnitCost] = ") + sql::money(row.unitCost) +
           QStringLiteral(", [Expenses] = ") + sql::money(row.expense) +
           QStringLiteral(", [ExpCatId] = ") + sql::id(categoryOf(diary)) +
           QStringLiteral(", [PaddockId] = ") + sql::id(row.paddockId) +
           QStringLiteral(", [ExpCost] = ") + sql::money(row.costPerHectare) +
           QStringLiteral(", [ExpDate] = ") + date + QStringLiteral(", [YearId] = ") +
           sql::id(row.yearId) + QStringLiteral(", [CropId] = ") + sql::id(row.cropId) +
           QStringLiteral("WHERE ") + linkColumn(diary) + QStringLiteral(" = ") + sql::id(row.id);
}

QString deleteUndatedText(Diary diary, const DiaryRow& row)
{
    const QString paddock =
        QStringLiteral("DELETE FROM agr.[Expenses] WHERE PaddockId = ") + sql::id(row.paddockId);
    const QString year = QStringLiteral("And YearId = ") + sql::id(row.yearId);
    const QString crop = QStringLiteral("And CropId = ") + sql::id(row.cropId);
    const QString link =
        QStringLiteral("And ") + linkColumn(diary) + QStringLiteral(" = ") + sql::id(row.id);
    // The two diaries name season and crop in opposite orders.
    return isSpray(diary) ? paddock + year + crop + link : paddock + crop + year + link;
}

QString deleteBeforeRowText(Diary diary, const DiaryRow& row)
{
    // Unlike deleteUndatedText, this matches on paddock, season and link only, not on crop.
    return QStringLiteral("DELETE FROM agr.[Expenses] WHERE PaddockId = ") +
           sql::id(row.paddockId) + QStringLiteral("And YearId = ") + sql::id(row.yearId) +
           QStringLiteral("And ") + linkColumn(diary) + QStringLiteral(" = ") + sql::id(row.id);
}

QString monthFirstDates()
{
    return QStringLiteral("SET DATEFORMAT mdy");
}

} // namespace fb::data::diaryexpenses
