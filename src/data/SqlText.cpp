/*
 * Writes values into SQL text: ids and numbers unquoted, text single-quoted with inner quotes
 * doubled, dates and date-times quoted in fixed pictures, each date form refusing an invalid date
 * with a usage DatabaseError rather than writing empty text.
 */
#include "data/SqlText.h"

#include "platform/db/DatabaseError.h"
#include "platform/rtl/DateText.h"
#include "platform/rtl/NumberText.h"

namespace fb::data::sql {

namespace {

QDate requireDate(QDate date)
{
    // Throws rather than returning anything, so no statement is built around an empty or malformed
    // date.
    if (!date.isValid())
        throw fb::db::DatabaseError(QStringLiteral("A statement needs a date and none was given."),
                                    fb::db::DatabaseError::Kind::Usage);
    return date;
}

QString quotedPicture(QStringView picture, QDate date)
{
    return quoted(fb::formatDate(picture, requireDate(date)));
}

} // namespace

QString id(qint64 value)
{
    return QString::number(value);
}

QString quoted(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'\'';
    // Only the single quote is doubled; every other character, backslash included, passes through
    // unchanged.
    for (const QChar c : text) {
        if (c == u'\'')
            out += u'\'';
        out += c;
    }
    out += u'\'';
    return out;
}

QString money(fb::Money value)
{
    return value.toGeneralString();
}

QString number(double value)
{
    return fb::floatToStr(value);
}

QString dateYmd(QDate date)
{
    return quotedPicture(u"yyyymmdd", date);
}

QString dateMdy(QDate date)
{
    return quotedPicture(u"mm/dd/yyyy", date);
}

QString dateDmy(QDate date)
{
    return quotedPicture(u"dd/mm/yyyy", date);
}

QString dateTimeYmd(const QDateTime& at)
{
    // The date part is checked alone because the whole value goes to formatDateTime; the time part
    // is not checked.
    requireDate(at.date());
    return quoted(fb::formatDateTime(u"yyyymmdd hh:nn", at));
}

QString quotedShortDate(QDate date)
{
    return quoted(fb::dateToStr(requireDate(date)));
}

} // namespace fb::data::sql
