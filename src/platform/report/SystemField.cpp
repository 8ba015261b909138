/*
 * Produces the text of a system field from the print context: the page number, the layout's print
 * date or time, or the report title, each printed after the prefix.
 */
#include "platform/report/SystemField.h"

#include "platform/rtl/DateText.h"

namespace fb::report {

namespace {

// Always 24-hour time with seconds, whatever the locale.
QString timeText(const QDateTime& at)
{
    return at.time().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

SystemField::SystemField(const QString& name, Kind kind, QObject* parent)
    : ReportText(name, parent)
    , m_kind(kind)
{}

QString SystemField::text(const PrintContext& context) const
{
    switch (m_kind) {
    case Kind::PageNumber:
        return m_prefix + QString::number(context.pageNumber);
    case Kind::PrintDateTime:
        // The date follows the program's current short date picture through dateToStr, so it
        // changes when that picture is set.
        return m_prefix + dateToStr(context.printedAt.date()) + u' ' + timeText(context.printedAt);
    case Kind::PrintDate:
        return m_prefix + dateToStr(context.printedAt.date());
    case Kind::PrintTime:
        return m_prefix + timeText(context.printedAt);
    case Kind::ReportTitle:
        return m_prefix + context.reportTitle;
    }
    // Reached only for a kind outside the enumeration; then just the prefix prints.
    return m_prefix;
}

} // namespace fb::report
