#pragma once

#include <QString>

namespace fb::report {

/** Where a band prints and how often. */
enum class BandKind
{
    PageHeader,   ///< at the top of every page
    Title,        ///< once, on the first page, below the page header
    ColumnHeader, ///< on every page, above the rows
    Detail,       ///< once per record of the report
    SubDetail,    ///< once per record of its own, after each record of its master band
    GroupFooter,  ///< after the last record of the band it belongs to
    Summary,      ///< once, after the last record of the report
    PageFooter,   ///< at the bottom of every page
};

QString bandKindName(BandKind kind);

} // namespace fb::report
