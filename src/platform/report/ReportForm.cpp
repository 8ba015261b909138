/*
 * Builds a report's band tree and passes layout and preview to other classes. Once-only bands live
 * in m_bands. Sub-detail bands and group footers hang off a detail or sub-detail band through that
 * band's own members, and every band is a QObject child of the form. addDataColumn pairs a caption
 * label with a data field and registers the field for the row export. layout() runs one
 * ReportLayout pass, and preview() hands the form to the current preview seam, guarding against
 * re-entry.
 */
#include "platform/report/ReportForm.h"

#include "platform/report/DataField.h"
#include "platform/report/Label.h"
#include "platform/report/PreviewSeam.h"
#include "platform/report/ReportLayout.h"

#include <QScopeGuard>

#include <stdexcept>

namespace fb::report {

namespace {

bool ownsRecords(BandKind kind)
{
    // Only these kinds run records, so only they may own sub-detail bands and a group footer.
    return kind == BandKind::Detail || kind == BandKind::SubDetail;
}

} // namespace

ReportForm::ReportForm(const QString& name, QObject* parent)
    : QObject(parent)
{
    setObjectName(name);
}

ReportForm::~ReportForm() = default;

double ReportForm::bandWidth() const
{
    // Paper is stored in portrait, so in landscape the width is the portrait height: A4 landscape
    // with default margins gives 297 - 12.7 - 12.7 = 271.6 mm, converted to pixels.
    const double paperWidth = m_landscape ? m_paperSize.height() : m_paperSize.width();
    return millimetresToPixels(paperWidth - m_margins.left() - m_margins.right());
}

Band* ReportForm::addBand(BandKind kind, const QString& name, double height)
{
    if (kind == BandKind::SubDetail || kind == BandKind::GroupFooter)
        throw std::logic_error("sub-detail bands and group footers belong to a band");
    // band() searches only m_bands, which holds once-only kinds, so this check enforces one band
    // of each of those kinds.
    if (band(kind))
        throw std::logic_error("a report has one band of each kind but sub-details and footers");
    auto* added = new Band(kind, name, height, this);
    m_bands.push_back(added);
    return added;
}

Band* ReportForm::requireOwner(Band* band, const char* what) const
{
    // The parent check rejects a band belonging to another form, since bands created here get this
    // form as their parent.
    if (!band || !ownsRecords(band->kind()) || band->parent() != this)
        throw std::logic_error(what);
    return band;
}

Band* ReportForm::addSubDetail(Band* master, const QString& name, double height)
{
    requireOwner(master, "a sub-detail band follows a detail or sub-detail band of its report");
    auto* added = new Band(BandKind::SubDetail, name, height, this);
    master->m_subDetails.push_back(added);
    return added;
}

Band* ReportForm::addGroupFooter(Band* owner, const QString& name, double height)
{
    requireOwner(owner, "a group footer follows a detail or sub-detail band of its report");
    if (owner->m_footer)
        throw std::logic_error("a band has one group footer");
    owner->m_footer = new Band(BandKind::GroupFooter, name, height, this);
    return owner->m_footer;
}

Band* ReportForm::band(BandKind kind) const
{
    for (Band* b : m_bands) {
        if (b->kind() == kind)
            return b;
    }
    return nullptr;
}

void ReportForm::addColumn(const QString& caption, ReportText* cell)
{
    m_columns.push_back(Column{caption, cell});
}

ReportForm::DataColumn ReportForm::addDataColumn(const QString& caption, const QString& fieldName,
                                                 double left, double width, Qt::Alignment alignment)
{
    Band* header = band(BandKind::ColumnHeader);
    Band* detail = band(BandKind::Detail);
    if (!header || !detail)
        throw std::logic_error("a data column needs the column header and detail bands");
    // The caption label is named after the field with "Caption" appended, e.g. "amountCaption" for
    // "amount"; both start at top 0 within their bands.
    DataColumn column{header->addLabel(fieldName + QStringLiteral("Caption"), caption),
                      detail->addDataField(fieldName, fieldName)};
    column.caption->placeIn(left, 0, width, Qt::AlignLeft);
    column.field->placeIn(left, 0, width, alignment);
    addColumn(caption, column.field);
    return column;
}

PageModel ReportForm::layout()
{
    return ReportLayout(*this).run();
}

void ReportForm::preview()
{
    // While a preview is on show, a second call returns at once instead of opening a nested
    // preview.
    if (m_previewing)
        return;
    m_previewing = true;
    // The scope guard clears the flag even when showPreview throws, so the report can be previewed
    // again later.
    const auto done = qScopeGuard([this] { m_previewing = false; });
    PreviewSeam::current().showPreview(*this);
}

} // namespace fb::report
