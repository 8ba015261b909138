/*
 * Gives each band kind a lower-case English name for texts meant for people.
 */
#include "platform/report/BandKind.h"

namespace fb::report {

QString bandKindName(BandKind kind)
{
    switch (kind) {
    case BandKind::PageHeader:
        return QStringLiteral("page header");
    case BandKind::Title:
        return QStringLiteral("title");
    case BandKind::ColumnHeader:
        return QStringLiteral("column header");
    case BandKind::Detail:
        return QStringLiteral("detail");
    case BandKind::SubDetail:
        return QStringLiteral("sub-detail");
    case BandKind::GroupFooter:
        return QStringLiteral("group footer");
    case BandKind::Summary:
        return QStringLiteral("summary");
    case BandKind::PageFooter:
        return QStringLiteral("page footer");
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer; the name
    // is then empty.
    return QString();
}

} // namespace fb::report
