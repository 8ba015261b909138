/*
 * Builds the landscape legal spray record: a page-header label for the property and its occupier,
 * then one column per entry of Columns, laid left to right with Gap between them. Text columns
 * take their listed width and number columns take their bold caption's measured width, while
 * "Missing" goes on a second line as wide as the page. The form owns its dataset and makes it
 * again when the connection changes. The definition's fill reads the farm's details, opens the
 * dataset for the season, farm, start date and property address, hands it to the form, and then
 * sets the header and context texts.
 */
#include "reporting/SprayLegalReport.h"

#include "data/FarmDetails.h"
#include "data/MainDataModule.h"
#include "data/SprayLegalRecord.h"
#include "platform/db/Dataset.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/PageModel.h"
#include "platform/report/ReportFont.h"
#include "platform/report/TextMeasure.h"
#include "reporting/FarmDiaryReport.h"

namespace fb::reporting {

namespace {

// Captions and fields share this size, and the loop below measures number captions at it. It must
// match the look's captionPointSize that addNumberColumn measures with, or a number column's
// figures would not end where the next column's left is counted from.
constexpr int CaptionPoints = 7;
constexpr double Gap = 4;

/** A column: its caption, field, and width for a text (0 for a number, as wide as its caption). */
struct RecordColumn
{
    const char* caption;
    const char* field;
    double textWidth;
};

// In the order the record lists them.
const RecordColumn Columns[] = {
    {"Date", "SpraySprayedDate", 52},
    {"Start", "Start", 30},
    {"Finish", "Finish", 32},
    {"Field", "PaddockName", 62},
    {"Crop", "CropName", 50},
    {"Product", "SprayName", 80},
    {"Rate", "SprayRate", 0},
    {"Area", "SprayArea", 0},
    {"Quantity", "Quantity", 0},
    {"Wind Speed", "WindSpeed", 0},
    {"Wind Direction", "WindDirection", 58},
    {"Temperature", "Temperature", 0},
    {"Humidity", "Humidity", 0},
    {"Rain", "Rain", 30},
    {"Equipment", "Equipment", 56},
    {"Operator", "SprayOperator", 56},
    {"Applicator Address", "ApplicatorAddress", 92},
    {"Applicator Phone", "ApplicatorPhone", 64},
    {"Missing", "Missing", 0},
};

} // namespace

TSprayLegalRecord::TSprayLegalRecord(QObject* parent)
    : StandardReport(QStringLiteral("SprayLegalRecord"),
                     {.title = QStringLiteral("Spray Record (legal)"),
                      .titleBand = QColor(0, 128, 128),
                      .columnHeaderBand = QColor(192, 220, 192),
                      .captionPointSize = CaptionPoints,
                      .fieldPointSize = CaptionPoints,
                      .landscape = true},
                     parent)
{
    const double width = bandWidth();
    QRProperty = PageHeaderBand->addLabel(QStringLiteral("QRProperty"));
    QRProperty->setFont(report::ReportFont::arial(8, true));
    // The middle two thirds of the header band, between QRProject at the left edge and QRNotice at
    // the right; a long address shrinks down to 6 points.
    QRProperty->placeIn(width / 6, 14, width * 2 / 3, Qt::AlignHCenter);
    QRProperty->setOverflow(report::ReportText::Overflow::Shrink, 6);

    report::TextMeasure measure;
    double left = 2;
    // Each column starts where the previous one ended plus Gap: Date at 2 ends at 54, so Start is
    // at 58, and Finish is at 58 + 30 + 4 = 92.
    for (const RecordColumn& c : Columns) {
        const QString caption = QLatin1String(c.caption);
        const QString field = QLatin1String(c.field);
        // Tested by field name rather than width, since "Missing" has a width of 0 and would
        // otherwise be taken for a number column; it does not move left.
        if (field == QLatin1String("Missing")) {
            // Under the rest of its record, as wide as the page.
            addTextColumnBelow(caption, field, 2, width - 2);
        } else if (c.textWidth > 0) {
            addTextColumn(caption, field, left, c.textWidth);
            left += c.textWidth + Gap;
        } else {
            addNumberColumn(caption, field, left);
            // The same bold caption width that addNumberColumn gives the field, converted from
            // millimetres to pixels.
            left += report::millimetresToPixels(
                        measure.widthMm(report::ReportFont::arial(CaptionPoints, true), caption)) +
                    Gap;
        }
    }
}

TSprayLegalRecord::~TSprayLegalRecord() = default;

db::Dataset& TSprayLegalRecord::rows(db::Connection* connection)
{
    // Made on the first call and made again when a different connection is passed, which destroys
    // the old dataset; with the same connection the dataset and its declared fields are reused.
    if (!m_rows || m_rows->connection() != connection) {
        m_rows = std::make_unique<db::Dataset>(connection, QStringLiteral("ADOSprayLegal"));
        data::declareSprayRecordFields(*m_rows);
    }
    return *m_rows;
}

ReportDefinition sprayLegalReport()
{
    ReportDefinition report;
    report.name = QStringLiteral("spray-legal");
    report.formClass = QStringLiteral("TSprayLegalRecord");
    report.makeForm = [] { return std::make_unique<TSprayLegalRecord>(); };
    report.checks = {needsFarm(), needsSeason(), needsConnection(), needsFirstDate()};
    report.options = {FromOption};
    // The farm and season ids and the from date are dereferenced without tests, so the checks and
    // option above must hold before this runs.
    report.fill = [](report::ReportForm& form, data::TMainDataModule& dm,
                     const LaunchContext& context) {
        // A reference dynamic_cast throws std::bad_cast for any other form; makeForm always makes
        // a TSprayLegalRecord.
        auto& record = dynamic_cast<TSprayLegalRecord&>(form);
        const int farmId = *context.id(Level::Farm);
        const data::FarmDetails farm = data::readFarmDetails(dm, farmId);
        db::Dataset& rows = record.rows(dm.FurrowbookConnection);
        data::openSprayRecord(rows, *context.id(Level::Season), farmId, *farmDiaryFrom(context),
                              farm.propertyAddress);
        // The form gets a pointer only; the dataset stays owned by record.
        form.setDataset(&rows);
        // An empty address or occupier prints as this text instead of a blank.
        const QString none = QStringLiteral("(not recorded)");
        record.QRProperty->setText(QStringLiteral("Property: ") +
                                   (farm.propertyAddress.isEmpty() ? none : farm.propertyAddress) +
                                   QStringLiteral("    Occupier: ") +
                                   (farm.occupier.isEmpty() ? none : farm.occupier));
        record.QRDatabase->setText(context.text(Level::Farm) + u' ' + context.text(Level::Season));
    };
    return report;
}

} // namespace fb::reporting
