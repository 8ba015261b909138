#pragma once

#include "platform/report/ReportForm.h"
#include "platform/rtl/Money.h"
#include "reporting/GrossMarginLists.h"

#include <optional>
#include <vector>

namespace fb::report {
class Label;
}

namespace fb::reporting {

/**
 * The crop gross-margin report: every revenue line of the crop and its total, every expense line
 * under its category and their total, each total per hectare of the crop, and the gross margin
 * per hectare. It has no dataset: its bands walk the lists a launcher hands over with SetLists,
 * through their data requests and before-print callbacks.
 *
 * Expense lines print in the order of the category list, each under its own category's heading;
 * lines of a category the list does not have print last, under a heading of that category's
 * own that no listed name can be taken for ("Unlisted category 42"). The first category's
 * heading always prints; a later category prints only with lines.
 */
class TMyFurrowbook : public fb::report::ReportForm
{
    Q_OBJECT

public:
    explicit TMyFurrowbook(QObject* parent = nullptr);
    ~TMyFurrowbook() override;

    /**
     * The lists of the next preview; they must outlive it (the report keeps references). The
     * totals start from zero.
     */
    void SetLists(const std::vector<MCatListObj>& majorCats,
                  const std::vector<AListObj>& revenueLines,
                  const std::vector<AListObj>& expenseLines,
                  const std::vector<ECatListObj>& expenseCats);
    /** Lets go of the lists (before they are freed); the report then prints no lines. */
    void ClearLists();

    /** "Gross Margin - Home Block, Top Paddock, Wheat 2007-08": the crop and its season. */
    QString documentName() const override;

    /** Heading of the expense lines of a category that is not in the category list. */
    static QString unlistedCategoryName(int id)
    {
        return QStringLiteral("Unlisted category %1").arg(id);
    }

    fb::report::Band* PageHeaderBand1 = nullptr;
    fb::report::Band* TitleBand1 = nullptr;
    fb::report::Label* QRSeason = nullptr;
    fb::report::Label* QRPadName = nullptr;
    fb::report::Label* QRPadSize = nullptr;
    fb::report::Band* ColumnHeaderBand1 = nullptr;
    fb::report::Band* DetailBandMajorCat = nullptr;
    fb::report::Label* QRDetailLabel = nullptr;
    fb::report::Band* QRSubDetailCat = nullptr;
    fb::report::Label* QRLabelCat = nullptr;
    fb::report::Band* QRSubDetailTrans = nullptr;
    fb::report::Label* QRLabelName = nullptr;
    fb::report::Label* QRLabelDate = nullptr;
    fb::report::Label* QRLabelQuantity = nullptr;
    fb::report::Label* QRLabelCropSize = nullptr;
    fb::report::Label* QRLabelUC = nullptr;
    fb::report::Label* QRLabelTotal = nullptr;
    fb::report::Label* QRLabelCost = nullptr;
    fb::report::Band* GFSubTotalBand = nullptr;
    fb::report::Label* QRSubTotalTitle = nullptr;
    fb::report::Label* QRLabelSubTotal = nullptr;
    fb::report::Label* QRLabelSubPerHa = nullptr;
    fb::report::Label* SubPerHaUnit = nullptr;
    fb::report::Band* SummaryBand1 = nullptr;
    fb::report::Label* QRLabelGross = nullptr;
    fb::report::Label* GrossUnit = nullptr;
    fb::report::Band* PageFooterBand1 = nullptr;

    // The callbacks of the report and its bands.
    void QuickRepBeforePrint();
    void QuickRepNeedData(bool& moreData);
    void DetailBandMajorCatBeforePrint(bool& print);
    void QRSubDetailCatNeedData(bool& moreData);
    void QRSubDetailCatBeforePrint(bool& print);
    void QRSubDetailTransNeedData(bool& moreData);
    void QRSubDetailTransBeforePrint(bool& print);
    void GFSubTotalBandBeforePrint(bool& print);
    void SummaryBand1BeforePrint(bool& print);

private:
    void buildBands();
    /** The crop's size from QRPadSize's caption; none when it is no size to divide by. */
    std::optional<double> cropSize() const;
    /** An amount per hectare of the crop, or "n/a" without a size to divide by. */
    void showPerHectare(fb::report::Label& figure, fb::report::Label& unit, Money total) const;

    /** The row export's first column: the heading a line prints under. */
    fb::report::Label* QRLabelSection = nullptr;

    const std::vector<MCatListObj>* MajorCats = nullptr;
    const std::vector<AListObj>* RevenueLines = nullptr;
    const std::vector<ECatListObj>* ExpenseCats = nullptr;
    /** The expense lines in the order of their headings in the category list. */
    std::vector<const AListObj*> ExpenseLines;
    /** The category list, then a heading for each category of a line that the list lacks. */
    std::vector<ECatListObj> Headings;
    int MajorCount = 0;
    int RevenueCount = 0;
    int ExpenseCount = 0;
    int CatCount = 0;
    int MajorIndex = 0;
    int RevenueIndex = -1;
    int ExpenseIndex = -1;
    int CatIndex = 0;
    bool PrintingRevenue = false;
    bool PrintingExpenses = false;
    bool ShowNextCatHeading = true;
    int CurrentCatId = 0;
    Money RevenueTotal;
    Money ExpenseTotal;
};

/** The one gross-margin report of the run; set while it exists. */
extern TMyFurrowbook* MyFurrowbook;

} // namespace fb::reporting
