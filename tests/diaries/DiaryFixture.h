/*
 * Extends the finance fixture with the spray and fertiliser diaries, switching short dates to
 * day-first for each test and back afterwards. Tests reach a diary by choosing a farm and field
 * and then its tab, and fill a new row's priced cells through its grid. brokenLinks is the shared
 * check of the diaries against the Expenses table: it queries the stored data directly and returns
 * one text per mismatch, so an empty list means every diary row and expense line agree.
 */
#pragma once

#include "finance/FinanceFixture.h"
#include "platform/rtl/DateText.h"

#include <QComboBox>

namespace fb::test {

/**
 * The diaries with the demonstration data; today is 4 May 2008. River Flat's oats of 2007-08
 * (season 8, field 1, crop 3, 12.5 ha) have no sprays and one fertiliser row.
 */
class DiaryFixture : public FinanceFixture
{
protected:
    void SetUp() override
    {
        FinanceFixture::SetUp();
        // Set after the base setup so typed dates read day first, e.g. "05/03/2008" is 5 March
        // 2008.
        ShortDateFormat::set(QStringLiteral("dd/mm/yyyy"));
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, before the base fixture tears down.
        ShortDateFormat::restoreDefault();
        FinanceFixture::TearDown();
    }

    db::Dataset& sprays() const { return *dm().ADODataSetSpray; }
    db::Dataset& ferts() const { return *dm().ADODataSetFert; }

    void showSprays(const QString& farm = QStringLiteral("Home Block"),
                    const QString& field = QStringLiteral("River Flat"))
    {
        choose(farm, field);
        showTab(f().TabSprayDiary);
    }
    void showFerts(const QString& farm = QStringLiteral("Home Block"),
                   const QString& field = QStringLiteral("River Flat"))
    {
        choose(farm, field);
        showTab(f().TabFertDiary);
    }

    /** A cell's text on the dataset's current row. */
    static QString shown(const ui::DbGrid* grid, const char* field)
    {
        return cell(grid, grid->dataset()->currentIndex(), field);
    }

    /** Fills the priced cells of the current row (each typed, then its cell left). */
    static void fill(ui::DbGrid* grid, std::initializer_list<std::pair<const char*, QString>> cells)
    {
        for (const auto& [field, text] : cells)
            type(grid, field, text);
        // Selecting UnitCost moves off the last typed cell, so that cell's text is taken like a
        // user leaving it.
        grid->setSelectedField(QStringLiteral("UnitCost"));
    }

    /**
     * Every way the diaries and their expense lines can disagree, one text each: a dated row
     * without exactly one equal line, an undated row with a line, a line of no diary row.
     */
    QStringList brokenLinks() const
    {
        QStringList broken;
        struct Diary
        {
            const char *table, *id, *date, *name, *area, *rate, *cost, *expense;
            // The expense category a line must carry to match a row of this diary: 4 for sprays, 3
            // for fertiliser.
            int category;
        };
        const Diary diaries[] = {
            {"Spray", "SprayId", "SpraySprayedDate", "SprayName", "SprayArea", "SprayRate",
             "SprayCost", "SprayExpense", 4},
            {"Fertilizer", "FertId", "FertDate", "FertName", "FertArea", "FertRate", "FertCost",
             "FertExpense", 3},
        };
        for (const Diary& d : diaries) {
            // Matching "is" lets two null names count as equal. Area and quantity must agree
            // within 1e-9, money within 0.00005, so a line of 9.75 matches a row of 9.75004. Date,
            // year, paddock and crop must match exactly.
            const QString equal =
                QStringLiteral(
                    "e.ExpCatID = %1 and e.ExpName is d.%2 and abs(e.ExpPadSize - d.%3) < 1e-9 "
                    "and abs(e.ExpQuantity - d.%4) < 1e-9 and abs(e.UnitCost - d.UnitCost) < "
                    "0.00005 and abs(e.ExpCost - d.%5) < 0.00005 and abs(e.Expenses - d.%6) < "
                    "0.00005 and e.ExpDate = d.%7 and e.YearId = d.YearId and e.PaddockId = "
                    "d.PaddockId and e.CropId = d.CropId")
                    .arg(d.category)
                    .arg(QLatin1String(d.name), QLatin1String(d.area), QLatin1String(d.rate),
                         QLatin1String(d.cost), QLatin1String(d.expense), QLatin1String(d.date));
            // A line belongs to a diary row when its column named like the diary's id holds that
            // row's id.
            const QString link = QStringLiteral("e.%1 = d.%1").arg(QLatin1String(d.id));
            // A dated row is reported when it has no linked line (count 0), more than one (count 2
            // or more), or a single line that differs in any compared value.
            broken << rawQuery(
                QStringLiteral("select '%1 ' || d.%2 || ' dated without one equal line' from %1 d "
                               "where d.%3 is not null and ((select count(*) from Expenses e "
                               "where %4) <> 1 or not exists (select 1 from Expenses e where %4 "
                               "and %5))")
                    .arg(QLatin1String(d.table), QLatin1String(d.id), QLatin1String(d.date), link,
                         equal));
            // An undated row must have no linked line at all.
            broken << rawQuery(
                QStringLiteral("select '%1 ' || d.%2 || ' undated with a line' from "
                               "%1 d where d.%3 is null and exists (select 1 from "
                               "Expenses e where %4)")
                    .arg(QLatin1String(d.table), QLatin1String(d.id), QLatin1String(d.date), link));
            // Lines with a null diary id belong to no diary and are skipped; any other line must
            // point at an existing row.
            broken << rawQuery(QStringLiteral("select 'line ' || e.ExpenseID || ' of no %1 row' "
                                              "from Expenses e where e.%2 is not null and not "
                                              "exists (select 1 from %1 d where %3)")
                                   .arg(QLatin1String(d.table), QLatin1String(d.id), link));
        }
        return broken;
    }
};

} // namespace fb::test
