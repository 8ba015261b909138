#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace fb::report {

struct ReportRows;

/**
 * A value as a spreadsheet reads it: numbers with a point, no grouping and no sign of currency,
 * dates as yyyy-mm-dd (with hh:mm:ss when there is a time of day), text as it stands, null
 * empty.
 */
QString csvCellText(const QVariant& value);

/** The rows as comma-separated values (RFC 4180): a header of the captions, CR LF line ends,
 * UTF-8, and cells quoted only when they hold a comma, a quote or a line break. */
QByteArray csvText(const ReportRows& rows);

/** Writes csvText to a file; ReportFileError when it cannot. */
void writeCsv(const ReportRows& rows, const QString& path);

} // namespace fb::report
