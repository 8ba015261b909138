#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

namespace fb {

/**
 * Date pictures: "dd"/"d" day, "mm"/"MM"/"m"/"M" month (minutes only right after "hh"),
 * "yyyy"/"yy" year, "hh" hour, "nn" minutes, "ss" seconds; "/" prints "/", other characters
 * are literal.
 * Also, as in Delphi: letters in either case, "mmm"/"mmmm" and "ddd"/"dddd" month and day
 * names, "ddddd" the short date format, "h", "n", "s" without leading zero, "zzz"
 * milliseconds, and text in single or double quotes printed as it stands.
 */
QString formatDateTime(QStringView pattern, const QDateTime& value);
QString formatDate(QStringView pattern, QDate value);
/** Reads text laid out by a date pattern; nullopt for text that does not fit or no such day. */
std::optional<QDate> parseDate(QStringView pattern, QStringView text);
/** As parseDate, with the time of day the pattern reads (midnight where it reads none). */
std::optional<QDateTime> parseDateTime(QStringView pattern, QStringView text);

/** A Qt date format ("d/M/yy", "dd.MM.yyyy") turned into the date picture language. */
QString datePictureFromQt(QStringView qtFormat);

/**
 * The process-wide short date format. It starts as the user's regional short format turned
 * into this picture language; some actions set it to "dd/mm/yyyy" or "mm/dd/yyyy".
 */
class ShortDateFormat
{
public:
    static QString current();
    static void set(const QString& pattern);
    /** Back to the regional format; tests call this in their set-up. */
    static void restoreDefault();
    static QString regionalDefault();
};

/** A date printed with the short date format. */
QString dateToStr(QDate value);
/**
 * A typed date read in the order of the short date format: two or three numbers separated by
 * any non-digit; a missing year is this year; a two-digit year falls in the 50-year window
 * around today. nullopt for bad input or no such day.
 */
std::optional<QDate> strToDate(QStringView text);
/** The same, read in the order of the given date picture instead of the short date format. */
std::optional<QDate> strToDate(QStringView text, QStringView orderPicture);

} // namespace fb
