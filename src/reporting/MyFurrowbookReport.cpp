/*
 * Builds the gross-margin form's bands in code and drives them from lists it does not own.
 * SetLists stores pointers to the caller's lists and orders the expense lines under headings, and
 * the band callbacks walk those lists with cursors that QuickRepBeforePrint resets at each layout
 * pass. The master detail runs once for revenue and once for expenses; beneath it, the category
 * and line sub-details advance in step, and each line adds its total to the sums that the footer
 * and summary print. ClearLists must follow a run before the caller's lists are freed.
 */
#include "reporting/MyFurrowbookReport.h"

#include "data/LineRules.h"
#include "platform/report/Label.h"
#include "platform/report/SystemField.h"
#include "platform/rtl/DateText.h"
#include "platform/rtl/DisplayFormat.h"
#include "platform/rtl/NumberText.h"
#include "reporting/StandardReport.h"

#include <algorithm>

namespace fb::reporting {

// Set by each TMyFurrowbook constructor and cleared by that form's destructor; BitBtnReportClick
// launches with it.
TMyFurrowbook* MyFurrowbook = nullptr;

namespace {

using report::Band;
using report::BandKind;
using report::Label;
using report::ReportFont;
using report::SystemField;

const QString NotApplicable = QStringLiteral("n/a");
/** The line names' box, from 56 to where a date ending at 280 may begin. */
constexpr double NameWidth = 148;
constexpr double TitleMinimumPointSize = 8;

QString currencyText(Money value)
{
    // Dollar sign, thousands grouping and two decimals: the format of every money cell.
    return formatMoney(u"$#,##0.00", value);
}

/** Two decimals, no grouping: quantities and areas. */
QString fixedText(double value)
{
    return formatFloat(u"0.00", value);
}

void show(Label& label, const std::optional<Money>& value)
{
    // The second setText argument carries the raw value alongside its text; an absent value leaves
    // the cell's text empty.
    if (value)
        label.setText(currencyText(*value), QVariant::fromValue(*value));
    else
        label.setText(QString());
}

void show(Label& label, const std::optional<double>& value)
{
    if (value)
        label.setText(fixedText(*value), *value);
    else
        label.setText(QString());
}

Label* text(Band* band, const char* name, const QString& caption, double left, double top,
            const ReportFont& font = ReportFont())
{
    Label* label = band->addLabel(QLatin1String(name), caption);
    label->placeAt(left, top);
    label->setFont(font);
    return label;
}

Label* rightText(Band* band, const char* name, double right, double top,
                 const ReportFont& font = ReportFont())
{
    // Placed by its right edge, so figures of different widths line up on it.
    Label* label = band->addLabel(QLatin1String(name));
    label->placeRightAt(right, top);
    label->setFont(font);
    return label;
}

} // namespace

TMyFurrowbook::TMyFurrowbook(QObject* parent)
    : ReportForm(QStringLiteral("MyFurrowbook"), parent)
{
    setTitle(QStringLiteral("Furrowbook"));
    setMargins(QMarginsF(10, 10, 10, 10));
    buildBands();

    // The hooks only forward to the handlers below, which share the cursor, flag and total fields.
    beforeLayout = [this] { QuickRepBeforePrint(); };
    needData = [this](bool& more) { QuickRepNeedData(more); };
    DetailBandMajorCat->beforePrint = [this](Band&, bool& print) {
        DetailBandMajorCatBeforePrint(print);
    };
    QRSubDetailCat->needData = [this](bool& more) { QRSubDetailCatNeedData(more); };
    QRSubDetailCat->beforePrint = [this](Band&, bool& print) { QRSubDetailCatBeforePrint(print); };
    QRSubDetailTrans->needData = [this](bool& more) { QRSubDetailTransNeedData(more); };
    QRSubDetailTrans->beforePrint = [this](Band&, bool& print) {
        QRSubDetailTransBeforePrint(print);
    };
    GFSubTotalBand->beforePrint = [this](Band&, bool& print) { GFSubTotalBandBeforePrint(print); };
    SummaryBand1->beforePrint = [this](Band&, bool& print) { SummaryBand1BeforePrint(print); };

    // The newest form replaces any earlier one in the global.
    MyFurrowbook = this;
}

TMyFurrowbook::~TMyFurrowbook()
{
    // Cleared only if the global still points here, so destroying an older form does not unhook a
    // newer one.
    if (MyFurrowbook == this)
        MyFurrowbook = nullptr;
}

void TMyFurrowbook::buildBands()
{
    const ReportFont bold12 = ReportFont::arial(12, true);
    const ReportFont bold10 = ReportFont::arial(10, true);

    PageHeaderBand1 = addBand(BandKind::PageHeader, QStringLiteral("PageHeaderBand1"), 57);
    SystemField* title = PageHeaderBand1->addSystemField(QStringLiteral("QRSysTitle"),
                                                         SystemField::Kind::ReportTitle);
    title->setFont(ReportFont::arial(8));
    title->placeAt(12, 20);
    rightText(PageHeaderBand1, "QRNotice", 708, 20, ReportFont::arial(8))
        ->setText(StandardReport::Notice);

    TitleBand1 = addBand(BandKind::Title, QStringLiteral("TitleBand1"), 134);
    text(TitleBand1, "QRTitle", QStringLiteral("Furrowbook"), 268, 2, ReportFont::arial(22, true));
    text(TitleBand1, "QRSeasonCaption", QStringLiteral("Season:"), 284, 48, bold12);
    QRSeason = text(TitleBand1, "QRSeason", QString(), 356, 48, bold12);
    text(TitleBand1, "QRPadNameCaption", QStringLiteral("Farm/Paddock/Crop:"), 188, 74, bold12);
    QRPadName = text(TitleBand1, "QRPadName", QString(), 356, 74, bold12);
    // Long names get a smaller font, then "...", so that they stay on the paper.
    for (Label* value : {QRSeason, QRPadName}) {
        // The box runs from the label's left edge to the band's right edge, and Shrink works
        // within that box down to TitleMinimumPointSize.
        value->placeIn(value->left(), value->top(), bandWidth() - value->left(), Qt::AlignLeft);
        value->setOverflow(Label::Overflow::Shrink, TitleMinimumPointSize);
    }
    text(TitleBand1, "QRPadSizeCaption", QStringLiteral("Hectares:"), 274, 100, bold12);
    QRPadSize = text(TitleBand1, "QRPadSize", QString(), 356, 100, bold12);
    TitleBand1->addHorizontalLine(QStringLiteral("QRTitleLine"), 131, 2);

    ColumnHeaderBand1 = addBand(BandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 40);
    // These captions also name the export columns further down, by index, so their order must
    // match the cells array.
    const struct
    {
        const char* name;
        const char* caption;
        double left;
    } captions[] = {{"QRCaptionName", "Name", 56},         {"QRCaptionDate", "Date", 238},
                    {"QRCaptionQuantity", "Unit/Ha", 302}, {"QRCaptionCropSize", "Ha", 378},
                    {"QRCaptionUC", "Unit Cost", 422},     {"QRCaptionTotal", "Total", 534},
                    {"QRCaptionCost", "Cost/Ha", 620}};
    for (const auto& c : captions)
        text(ColumnHeaderBand1, c.name, QLatin1String(c.caption), c.left, 10, bold12);
    ColumnHeaderBand1->addHorizontalLine(QStringLiteral("QRColumnLine"), 37);

    DetailBandMajorCat = addBand(BandKind::Detail, QStringLiteral("DetailBandMajorCat"), 48);
    QRDetailLabel = text(DetailBandMajorCat, "QRDetailLabel", QString(), 28, 22, bold12);

    QRSubDetailCat = addSubDetail(DetailBandMajorCat, QStringLiteral("QRSubDetailCat"), 24);
    QRLabelCat = text(QRSubDetailCat, "QRLabelCat", QString(), 44, 4, ReportFont::arial(11, true));
    // The category name gets the full width to the band's edge and is elided beyond it.
    QRLabelCat->placeIn(44, 4, bandWidth() - 44, Qt::AlignLeft);
    QRLabelCat->setOverflow(Label::Overflow::Elide);

    QRSubDetailTrans = addSubDetail(QRSubDetailCat, QStringLiteral("QRSubDetailTrans"), 24);
    // Prints nothing: it names the line's category in the row export only.
    QRLabelSection = text(QRSubDetailTrans, "QRLabelSection", QString(), 0, 4);
    QRLabelName = text(QRSubDetailTrans, "QRLabelName", QString(), 56, 4);
    // A long name stops short of the widest date that ends at 280.
    QRLabelName->placeIn(56, 4, NameWidth, Qt::AlignLeft);
    QRLabelName->setOverflow(Label::Overflow::Elide);
    QRLabelDate = rightText(QRSubDetailTrans, "QRLabelDate", 280, 4);
    QRLabelQuantity = rightText(QRSubDetailTrans, "QRLabelQuantity", 350, 4);
    QRLabelCropSize = rightText(QRSubDetailTrans, "QRLabelCropSize", 402, 4);
    QRLabelUC = rightText(QRSubDetailTrans, "QRLabelUC", 479, 4);
    QRLabelTotal = rightText(QRSubDetailTrans, "QRLabelTotal", 579, 4);
    QRLabelCost = rightText(QRSubDetailTrans, "QRLabelCost", 674, 4);
    // The unprinted category label is the first export column, ahead of the seven printed cells.
    addColumn(QStringLiteral("Category"), QRLabelSection);
    Label* const cells[] = {QRLabelName, QRLabelDate,  QRLabelQuantity, QRLabelCropSize,
                            QRLabelUC,   QRLabelTotal, QRLabelCost};
    // captions[i] and cells[i] pair by position: Name, Date, Unit/Ha, Ha, Unit Cost, Total,
    // Cost/Ha.
    for (std::size_t i = 0; i < std::size(cells); ++i)
        addColumn(QLatin1String(captions[i].caption), cells[i]);

    // This is the footer of the category sub-detail; its handler prints the revenue or the expense
    // total, depending on which major category is printing.
    GFSubTotalBand = addGroupFooter(QRSubDetailCat, QStringLiteral("GFSubTotalBand"), 40);
    GFSubTotalBand->addHorizontalLine(QStringLiteral("QRSubTotalLine"), 2);
    QRSubTotalTitle = text(GFSubTotalBand, "QRSubTotalTitle", QString(), 28, 14, bold10);
    QRLabelSubTotal = rightText(GFSubTotalBand, "QRLabelSubTotal", 580, 14);
    QRLabelSubPerHa = rightText(GFSubTotalBand, "QRLabelSubPerHa", 674, 14);
    SubPerHaUnit = text(GFSubTotalBand, "QRSubPerHaUnit", QStringLiteral("/ha"), 682, 14);

    SummaryBand1 = addBand(BandKind::Summary, QStringLiteral("SummaryBand1"), 44);
    SummaryBand1->addHorizontalLine(QStringLiteral("QRSummaryLine"), 2);
    text(SummaryBand1, "QRGrossCaption", QStringLiteral("Gross Margin"), 28, 16, bold10);
    QRLabelGross = rightText(SummaryBand1, "QRLabelGross", 674, 16, bold10);
    GrossUnit = text(SummaryBand1, "QRGrossUnit", QStringLiteral("/ha"), 682, 16);

    PageFooterBand1 = addBand(BandKind::PageFooter, QStringLiteral("PageFooterBand1"), 40);
    SystemField* printed = PageFooterBand1->addSystemField(QStringLiteral("QRSysPrinted"),
                                                           SystemField::Kind::PrintDateTime);
    printed->setFont(ReportFont::arial(8));
    printed->placeAt(24, 14);
    rightText(PageFooterBand1, "QRPageCaption", 651, 12)->setText(QStringLiteral("Page"));
    PageFooterBand1->addSystemField(QStringLiteral("QRSysPage"), SystemField::Kind::PageNumber)
        ->placeAt(660, 12);
}

void TMyFurrowbook::SetLists(const std::vector<MCatListObj>& majorCats,
                             const std::vector<AListObj>& revenueLines,
                             const std::vector<AListObj>& expenseLines,
                             const std::vector<ECatListObj>& expenseCats)
{
    // Only addresses are kept, so the caller's vectors must outlive the run; this is why
    // ClearLists swaps in static empty ones.
    MajorCats = &majorCats;
    RevenueLines = &revenueLines;
    ExpenseCats = &expenseCats;
    MajorCount = int(majorCats.size());
    RevenueCount = int(revenueLines.size());

    // Every line prints once under its own heading: the headings are the categories in list
    // order, then one per category the list lacks, by id, and the lines follow them.
    Headings = expenseCats;
    // Gives the index of the heading with this id, or Headings.size() when none has it. While
    // Headings is still the copy of expenseCats, that size marks an unlisted category.
    const auto position = [this](int id) {
        const auto it = std::find_if(Headings.begin(), Headings.end(),
                                     [id](const ECatListObj& c) { return c.Id == id; });
        return int(it - Headings.begin());
    };
    ExpenseLines.clear();
    std::vector<int> unlisted;
    for (const AListObj& line : expenseLines) {
        ExpenseLines.push_back(&line);
        if (position(line.CatId) == int(expenseCats.size()) &&
            std::find(unlisted.begin(), unlisted.end(), line.CatId) == unlisted.end())
            unlisted.push_back(line.CatId);
    }
    // Worked: categories Fuel 4 and Seed 2, with lines in 2, 4, 9 and 7, give headings Fuel, Seed,
    // then 7 and 9 named by unlistedCategoryName. The lines are ordered 4, 2, 7, 9.
    std::sort(unlisted.begin(), unlisted.end());
    for (int id : unlisted)
        Headings.push_back(ECatListObj{unlistedCategoryName(id), id});
    // stable_sort keeps the lines of one heading in their incoming order.
    std::stable_sort(ExpenseLines.begin(), ExpenseLines.end(),
                     [&](const AListObj* a, const AListObj* b) {
                         return position(a->CatId) < position(b->CatId);
                     });
    ExpenseCount = int(ExpenseLines.size());
    CatCount = int(Headings.size());

    // Totals restart with every set of lists, including the empty set that ClearLists installs.
    RevenueTotal = Money();
    ExpenseTotal = Money();
}

void TMyFurrowbook::ClearLists()
{
    // Static, so the stored pointers stay valid after the run's lists are gone.
    static const std::vector<MCatListObj> noMajorCats;
    static const std::vector<AListObj> noLines;
    static const std::vector<ECatListObj> noCats;
    SetLists(noMajorCats, noLines, noLines, noCats);
}

QString TMyFurrowbook::documentName() const
{
    QStringList names;
    // Parts of "Farm/Field/Crop" that are blank after trimming are dropped.
    for (const QString& name : QRPadName->caption().split(u'/')) {
        if (!name.trimmed().isEmpty())
            names << name.trimmed();
    }
    QStringList context;
    if (!names.isEmpty())
        context << names.join(QStringLiteral(", "));
    if (!QRSeason->caption().trimmed().isEmpty())
        context << QRSeason->caption().trimmed();
    const QString title = QStringLiteral("Gross Margin");
    // Traced: pad name "Farm A/F1/Wheat" and season "Winter" give "Gross Margin - Farm A, F1,
    // Wheat Winter"; with both blank, the result is just "Gross Margin".
    return context.isEmpty() ? title : title + QStringLiteral(" - ") + context.join(u' ');
}

std::optional<double> TMyFurrowbook::cropSize() const
{
    // Read back from the Hectares label that the launcher filled. Text that does not parse and a
    // zero area both give none, so nothing is divided by zero.
    const std::optional<double> size = strToFloat(QRPadSize->caption().trimmed());
    if (!size || *size == 0.0)
        return std::nullopt;
    return size;
}

void TMyFurrowbook::showPerHectare(Label& figure, Label& unit, Money total) const
{
    std::optional<Money> quotient;
    if (const std::optional<double> size = cropSize())
        quotient = lines::perHectare(total, *size);
    // Without an area there is no figure per hectare; the totals still print.
    if (quotient)
        figure.setText(currencyText(*quotient), QVariant::fromValue(*quotient));
    else
        figure.setText(NotApplicable);
    // The "/ha" unit shows only beside a real figure, never beside "n/a".
    unit.setVisible(quotient.has_value());
}

// Callbacks ------------------------------------------------------------------------------------

void TMyFurrowbook::QuickRepBeforePrint()
{
    // Runs before each layout, so a second pass from the preview reads the lists from their start.
    // The line cursors start at -1 because the needData handlers advance before reading.
    ShowNextCatHeading = true;
    CurrentCatId = 0;
    MajorIndex = 0;
    RevenueIndex = -1;
    ExpenseIndex = -1;
    CatIndex = 0;
}

void TMyFurrowbook::QuickRepNeedData(bool& moreData)
{
    // With the launcher's two major categories, this yields two detail records: revenue, then
    // expenses.
    moreData = MajorIndex < MajorCount;
}

void TMyFurrowbook::DetailBandMajorCatBeforePrint(bool& print)
{
    // MajorIndex is read before its increment, so index 0 prints revenue and index 1 expenses; any
    // further major category is not printed.
    PrintingRevenue = MajorIndex == 0;
    PrintingExpenses = MajorIndex == 1;
    print = PrintingRevenue || PrintingExpenses;
    if (print)
        QRDetailLabel->setText((*MajorCats)[std::size_t(MajorIndex)].Name);
    ++MajorIndex;
}

void TMyFurrowbook::QRSubDetailCatNeedData(bool& moreData)
{
    // For revenue, and once the last expense line has been read, moreData is left untouched;
    // otherwise headings are offered while any remain.
    if (PrintingExpenses && ExpenseIndex < ExpenseCount)
        moreData = CatIndex < CatCount;
}

void TMyFurrowbook::QRSubDetailCatBeforePrint(bool& print)
{
    if (!PrintingExpenses) {
        print = false;
        return;
    }
    // An empty category list leaves nothing to name.
    if (CatIndex >= CatCount) {
        print = false;
        return;
    }
    const ECatListObj& category = Headings[std::size_t(CatIndex)];
    // With ShowNextCatHeading set, the heading keeps the engine's print decision and becomes the
    // current category. Otherwise it becomes current without printing, so the lines' categories
    // are reached heading by heading.
    if (ShowNextCatHeading) {
        if (print) {
            QRLabelCat->setText(category.Name);
            CurrentCatId = category.Id;
        }
    } else {
        QRLabelCat->setText(category.Name);
        CurrentCatId = category.Id;
        print = false;
    }
    // Advances for printed and skipped headings alike, so CatIndex ends past the current heading.
    ++CatIndex;
}

void TMyFurrowbook::QRSubDetailTransNeedData(bool& moreData)
{
    if (PrintingRevenue) {
        ++RevenueIndex;
        moreData = RevenueIndex < RevenueCount;
    } else if (PrintingExpenses) {
        ++ExpenseIndex;
        moreData = ExpenseIndex < ExpenseCount;
        if (!moreData)
            return;
        // A line of the current category continues. A line of another category steps the cursor
        // back, so it is read again once the category band has moved on.
        const int r = ExpenseLines[std::size_t(ExpenseIndex)]->CatId;
        if (r == CurrentCatId) {
            ShowNextCatHeading = true;
        } else {
            // Worked: with headings Seed 1, Fuel 2 and Chem 3 and lines in 1, 1, 3, the third line
            // differs from 1 and the cursor returns to the second. Since Fuel is not 3, the flag
            // clears, so Fuel is taken silently before Chem prints.
            moreData = false;
            --ExpenseIndex;
            // The line is read again under the next category: that one's heading prints when
            // it is the line's own.
            ShowNextCatHeading = CatIndex < CatCount && Headings[std::size_t(CatIndex)].Id == r;
        }
    }
}

void TMyFurrowbook::QRSubDetailTransBeforePrint(bool&)
{
    // RevenueIndex and ExpenseIndex were advanced by the needData handler just before this, so
    // they point at the line to print.
    const AListObj& line = PrintingRevenue ? (*RevenueLines)[std::size_t(RevenueIndex)]
                                           : *ExpenseLines[std::size_t(ExpenseIndex)];
    // Only the date part is printed; a row without a date leaves the cell blank.
    if (line.LineDate.isValid())
        QRLabelDate->setText(dateToStr(line.LineDate.date()), line.LineDate.date());
    else
        QRLabelDate->setText(QString());
    QRLabelName->setText(line.LineName);
    show(*QRLabelQuantity, line.QuantityPerHa);
    show(*QRLabelCropSize, line.Area);
    show(*QRLabelUC, line.UnitCost);
    show(*QRLabelTotal, line.LineTotal);
    show(*QRLabelCost, line.CostPerHa);

    // Revenue lines take the first major category's name; expense lines take the heading most
    // recently set on the category label.
    const QString heading = PrintingRevenue ? (*MajorCats)[0].Name : QRLabelCat->caption();
    QRLabelSection->setText(QString(), heading);

    // A line without a total adds nothing.
    const Money total = line.LineTotal.value_or(Money());
    if (PrintingRevenue)
        RevenueTotal += total;
    else
        ExpenseTotal += total;
}

void TMyFurrowbook::GFSubTotalBandBeforePrint(bool&)
{
    // Revenue's footer shows RevenueTotal and the expenses footer shows ExpenseTotal, both built
    // up line by line in QRSubDetailTransBeforePrint.
    const bool revenue = PrintingRevenue;
    const Money total = revenue ? RevenueTotal : ExpenseTotal;
    QRSubTotalTitle->setText(revenue ? QStringLiteral("Total Revenue")
                                     : QStringLiteral("Total Expenses"));
    QRLabelSubTotal->setText(currencyText(total), QVariant::fromValue(total));
    showPerHectare(*QRLabelSubPerHa, *SubPerHaUnit, total);
}

void TMyFurrowbook::SummaryBand1BeforePrint(bool&)
{
    // The gross margin is revenue less expenses, shown per hectare of the crop area, or "n/a" when
    // cropSize gives none.
    showPerHectare(*QRLabelGross, *GrossUnit, RevenueTotal - ExpenseTotal);
    // The next layout pass (printing from the preview) sums from zero.
    RevenueTotal = Money();
    ExpenseTotal = Money();
}

} // namespace fb::reporting
