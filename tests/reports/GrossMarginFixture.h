#pragma once

#include "ReportsFixture.h"
#include "reporting/MyFurrowbookReport.h"

#include <optional>

namespace fb::test {

/**
 * The Reports tab with a farm of the test's own in the demonstration business: "Test Field"
 * carries Wheat (12.5 ha) and Barley (0 ha) in 2007-08, neither with lines.
 */
class GrossMarginFixture : public ReportsFixture
{
protected:
    static constexpr int Wheat = 901;
    static constexpr int Barley = 902;

    void SetUp() override
    {
        ReportsFixture::SetUp();
        rawExec(QStringLiteral("INSERT INTO Farm (FarmId, FarmName, FarmComment, BusId) VALUES "
                               "(901, 'Test Farm', '', 1)"));
        rawExec(QStringLiteral("INSERT INTO Paddock (PaddockId, PaddockName, PaddockSize, "
                               "FarmId) VALUES (901, 'Test Field', 20, 901)"));
        rawExec(QStringLiteral("INSERT INTO Crop (CropId, CropName, YearId, PaddockId, CropSize) "
                               "VALUES (901, 'Wheat', 8, 901, 12.5), (902, 'Barley', 8, 901, 0)"));
    }

    reporting::TMyFurrowbook& report() const { return *reporting::MyFurrowbook; }

    /** Chooses a crop as the user would, season first. */
    void pickCrop(const QString& crop, const QString& farm = QStringLiteral("Test Farm"),
                  const QString& field = QStringLiteral("Test Field"),
                  const QString& season = QStringLiteral("2007-08"))
    {
        userPicks(f().CBSelectSeason, season);
        userPicks(f().CBSelectBus, QStringLiteral("Riverbend Grains"));
        userPicks(f().CBSelectFarm, farm);
        userPicks(f().CBSelectPaddock, field);
        userPicks(f().CBSelectCrop, crop);
        forget();
    }

    void BitBtnReportClick() { click(f().BitBtnReport); }

    /** Stores a line of the test field in 2007-08 ("NULL" leaves a value empty): a revenue line
     * without a category, else an expense line. */
    void store(int cropId, std::optional<int> catId, const QString& name, const QString& date,
               const char* area, const char* quantity, const char* price, const char* total)
    {
        const QString values =
            QStringLiteral("'%1', %2, %3, %4, %5, %6, 901, 8, %7")
                .arg(name, date.isEmpty() ? QStringLiteral("NULL")
                                          : u'\'' + date + QStringLiteral(" 00:00:00'"))
                .arg(QLatin1String(area), QLatin1String(quantity), QLatin1String(price),
                     QLatin1String(total))
                .arg(cropId);
        rawExec(catId ? QStringLiteral("INSERT INTO Expenses (ExpName, ExpDate, ExpPadSize, "
                                       "ExpQuantity, UnitCost, Expenses, PaddockId, YearId, "
                                       "CropId, ExpCatID) VALUES (%1, %2)")
                            .arg(values)
                            .arg(*catId)
                      : QStringLiteral("INSERT INTO Revenue (RevName, RevDate, RevPadSize, "
                                       "RevYield, UnitCost, Revenue, PaddockId, YearId, CropId) "
                                       "VALUES (%1)")
                            .arg(values));
    }

    /**
     * The body of the report as printed, one entry per band: its non-empty texts joined by
     * " | " ("Total Revenue | $0.00 | $0.00 | /ha").
     */
    static QStringList body(const report::PageModel& model)
    {
        using report::BandKind;
        QStringList out;
        for (const report::Page& page : model.pages) {
            for (const report::PlacedBand& band : page.bands) {
                if (band.kind == BandKind::PageHeader || band.kind == BandKind::Title ||
                    band.kind == BandKind::ColumnHeader || band.kind == BandKind::PageFooter)
                    continue;
                QStringList texts;
                for (const report::TextItem& t : page.texts) {
                    const double middle = t.rect.center().y();
                    if (t.band == band.name && !t.text.isEmpty() && band.rect.top() <= middle &&
                        middle < band.rect.bottom())
                        texts << t.text;
                }
                out << texts.join(QStringLiteral(" | "));
            }
        }
        return out;
    }
};

} // namespace fb::test
