/*
 * Turns report rows into comma-separated text. csvCellText gives each value its plain form, and
 * appendLine quotes and joins the cells of one line. csvText puts the caption line before the rows
 * and encodes the result as UTF-8, and writeCsv stores that through a QSaveFile.
 */
#include "platform/report/CsvWriter.h"

#include "platform/report/PageModel.h"
#include "platform/report/ReportFileError.h"
#include "platform/rtl/Money.h"
#include "platform/rtl/NumberText.h"

#include <QDateTime>
#include <QSaveFile>

namespace fb::report {

namespace {

QString dateTimeText(const QDateTime& value)
{
    QString text = value.date().toString(QStringLiteral("yyyy-MM-dd"));
    // Midnight counts as no time of day, so a date-only value prints as yyyy-MM-dd alone; a
    // timestamp at exactly 00:00:00 loses its time as well.
    if (value.time() != QTime(0, 0))
        text += value.time().toString(QStringLiteral(" HH:mm:ss"));
    return text;
}

QString quoted(const QString& cell)
{
    const bool needsQuotes =
        cell.contains(u',') || cell.contains(u'"') || cell.contains(u'\r') || cell.contains(u'\n');
    if (!needsQuotes)
        return cell;
    QString out = cell;
    // Inner quotes are doubled before the cell is wrapped, e.g. a"b becomes "a""b".
    out.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

void appendLine(QString& out, const QStringList& cells)
{
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out += u',';
        out += quoted(cells[i]);
    }
    // Every line, the last one included, ends with CR LF.
    out += QStringLiteral("\r\n");
}

} // namespace

QString csvCellText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    // Money is tested by its meta type before the switch, because as a custom type it has no fixed
    // id to list among the cases.
    if (value.metaType() == QMetaType::fromType<Money>())
        return value.value<Money>().toGeneralString();
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return floatToStr(value.toDouble());
    case QMetaType::QDateTime:
        return dateTimeText(value.toDateTime());
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    default:
        return value.toString();
    }
}

QByteArray csvText(const ReportRows& rows)
{
    QString out;
    appendLine(out, rows.captions);
    for (const QStringList& row : rows.rows)
        appendLine(out, row);
    return out.toUtf8();
}

void writeCsv(const ReportRows& rows, const QString& path)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // leaves any earlier file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(csvText(rows)) < 0 || !file.commit())
        throw ReportFileError(
            QStringLiteral("Could not write %1: %2").arg(path, file.errorString()));
}

} // namespace fb::report
