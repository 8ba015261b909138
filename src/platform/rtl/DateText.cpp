/*
 * Formats and parses dates and times through a picture language of letter runs and quoted
 * literals, and keeps the program's short date picture. tokenize turns a picture into field and
 * literal tokens; format writes them from a date and time, using the default locale for names, and
 * parse reads typed text against the same tokens. strToDate reads loosely: two or three numbers
 * with separators, ordered by the picture's first date field. The short date picture comes from
 * the system locale's short format on first use unless set, and is guarded by a mutex.
 */
#include "platform/rtl/DateText.h"

#include "platform/rtl/Clock.h"

#include <QLocale>

#include <mutex>
#include <vector>

namespace fb {

namespace {

enum class Kind
{
    Literal,
    Day,       ///< count 1 or 2
    DayName,   ///< count 3 short, 4 long
    Month,     ///< count 1 or 2
    MonthName, ///< count 3 short, 4 long
    Year,      ///< count 2 or 4
    Hour,
    Minute,
    Second,
    Milli, ///< count 1 or 3
};

struct Token
{
    Kind kind = Kind::Literal;
    int count = 0;
    QString literal;
};

// Folding to lower case makes picture letters case-insensitive; a result of 0 marks a character
// that is copied as a literal.
char lowerAscii(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z')
        return static_cast<char>(u - u'A' + 'a');
    if (u >= u'a' && u <= u'z')
        return static_cast<char>(u);
    return 0;
}

// Adjacent literal text merges into one token, so a literal always sits between two fields or at
// an end.
void appendLiteral(std::vector<Token>& tokens, QStringView text)
{
    if (tokens.empty() || tokens.back().kind != Kind::Literal)
        tokens.push_back(Token{Kind::Literal, 0, QString()});
    tokens.back().literal += text;
}

void tokenize(QStringView pattern, std::vector<Token>& tokens, int depth);

std::vector<Token> tokenize(QStringView pattern)
{
    std::vector<Token> tokens;
    tokenize(pattern, tokens, 0);
    return tokens;
}

// depth keeps ddddd from expanding again inside the short date picture it expands to, so a short
// date picture containing ddddd cannot recurse without end.
void tokenize(QStringView pattern, std::vector<Token>& tokens, int depth)
{
    char lastLetter = 0;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        // A quote opens a literal up to the same quote character, so either kind may appear inside
        // the other; an unclosed quote runs to the end of the picture.
        if (c == u'\'' || c == u'"') {
            const qsizetype close = pattern.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            appendLiteral(tokens, pattern.sliced(i + 1, end - i - 1));
            i = close < 0 ? end : end + 1;
            continue;
        }
        const char letter = lowerAscii(c);
        if (letter == 0) {
            appendLiteral(tokens, pattern.sliced(i, 1));
            ++i;
            continue;
        }
        // A run of one letter in any mix of case is one field, and its length picks the form: one
        // or two y give a two-digit year, three or more four digits.
        qsizetype run = 1;
        while (i + run < pattern.size() && lowerAscii(pattern[i + run]) == letter)
            ++run;
        const int count = static_cast<int>(run);
        switch (letter) {
        case 'd':
            // At the top level five or more d insert the tokens of the current short date picture;
            // inside that expansion they fall through to a long day name.
            if (count >= 5 && depth == 0)
                tokenize(ShortDateFormat::current(), tokens, depth + 1);
            else if (count >= 3)
                tokens.push_back(Token{Kind::DayName, std::min(count, 4), {}});
            else
                tokens.push_back(Token{Kind::Day, count, {}});
            break;
        case 'm':
            // lastLetter is the previous letter run, with any literals between ignored, so in
            // "hh:mm" the m run after h reads as minutes; three or more m are still a month name.
            if (lastLetter == 'h' && count <= 2)
                tokens.push_back(Token{Kind::Minute, count, {}});
            else if (count >= 3)
                tokens.push_back(Token{Kind::MonthName, std::min(count, 4), {}});
            else
                tokens.push_back(Token{Kind::Month, count, {}});
            break;
        case 'y':
            tokens.push_back(Token{Kind::Year, count <= 2 ? 2 : 4, {}});
            break;
        case 'h':
            tokens.push_back(Token{Kind::Hour, std::min(count, 2), {}});
            break;
        case 'n':
            tokens.push_back(Token{Kind::Minute, std::min(count, 2), {}});
            break;
        case 's':
            tokens.push_back(Token{Kind::Second, std::min(count, 2), {}});
            break;
        case 'z':
            // One or two z print the milliseconds unpadded; three or more pad to three digits.
            tokens.push_back(Token{Kind::Milli, count >= 3 ? 3 : 1, {}});
            break;
        default:
            // Other letters are copied as they stand, case kept.
            appendLiteral(tokens, pattern.sliced(i, run));
            break;
        }
        lastLetter = letter;
        i += run;
    }
}

// The width is a minimum: a value with more digits is printed whole, so year 12345 under yyyy
// prints five digits.
QString number(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QChar(u'0'));
}

QString format(QStringView pattern, QDate date, QTime time)
{
    // An invalid date gives an empty string; an invalid time is taken as midnight.
    if (!date.isValid())
        return {};
    if (!time.isValid())
        time = QTime(0, 0);
    // Names follow the default locale, while numbers are always ASCII digits from number().
    const QLocale locale;
    QString out;
    for (const Token& t : tokenize(pattern)) {
        switch (t.kind) {
        case Kind::Literal:
            out += t.literal;
            break;
        case Kind::Day:
            out += number(date.day(), t.count);
            break;
        case Kind::DayName:
            out += locale.dayName(date.dayOfWeek(),
                                  t.count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case Kind::Month:
            out += number(date.month(), t.count);
            break;
        case Kind::MonthName:
            out += locale.monthName(date.month(),
                                    t.count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case Kind::Year:
            // The two-digit year is the year modulo 100: 2008 prints 08.
            out += t.count == 2 ? number(date.year() % 100, 2) : number(date.year(), 4);
            break;
        case Kind::Hour:
            out += number(time.hour(), t.count);
            break;
        case Kind::Minute:
            out += number(time.minute(), t.count);
            break;
        case Kind::Second:
            out += number(time.second(), t.count);
            break;
        case Kind::Milli:
            out += number(time.msec(), t.count);
            break;
        }
    }
    return out;
}

/** Delphi's century window: a two-digit year lies within 50 years before to 49 after today. */
int windowYear(int twoDigitYear)
{
    // Example: a threshold of 1975 gives base 1900, so 80 becomes 1980, while 30 becomes 1930,
    // which is below the threshold and so moves to 2030.
    const int threshold = Clock::today().year() - 50;
    int year = twoDigitYear + threshold / 100 * 100;
    if (year < threshold)
        year += 100;
    return year;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

/** A cursor over typed text. */
class Reader
{
public:
    // Whitespace of any kind is trimmed from the ends, while inside the text only space and tab
    // count as blanks.
    explicit Reader(QStringView text)
        : m_text(text.trimmed())
    {}

    bool atEnd() const { return m_pos >= m_text.size(); }
    void skipBlanks()
    {
        while (!atEnd() && isBlank(m_text[m_pos]))
            ++m_pos;
    }
    /** Between minDigits and maxDigits digits; the count read goes to *digits. */
    std::optional<int> readNumber(int minDigits, int maxDigits, int* digits = nullptr)
    {
        int value = 0;
        int n = 0;
        // Reads greedily up to maxDigits; on failure the digits read stay consumed, and every
        // caller stops reading after a failed number.
        while (n < maxDigits && nextIsDigit()) {
            value = value * 10 + (m_text[m_pos].unicode() - u'0');
            ++m_pos;
            ++n;
        }
        if (n < minDigits)
            return std::nullopt;
        if (digits)
            *digits = n;
        return value;
    }
    bool readLiteral(QStringView literal)
    {
        for (const QChar c : literal) {
            // A blank in the literal matches any number of blanks in the text, none included;
            // other characters match one by one after case folding.
            if (isBlank(c)) {
                skipBlanks();
                continue;
            }
            if (atEnd() || m_text[m_pos].toCaseFolded() != c.toCaseFolded())
                return false;
            ++m_pos;
        }
        return true;
    }
    bool nextIsDigit() const
    {
        return !atEnd() && m_text[m_pos].unicode() >= u'0' && m_text[m_pos].unicode() <= u'9';
    }
    /** Blanks, one character that is neither letter nor digit, blanks: at least one of them. */
    bool readSeparator()
    {
        const qsizetype start = m_pos;
        skipBlanks();
        // A letter is no separator: "1e12" is not the first of December.
        if (!atEnd() && !m_text[m_pos].isLetterOrNumber() && !isBlank(m_text[m_pos]))
            ++m_pos;
        skipBlanks();
        // Fails when nothing was consumed. Only one mark is taken, so in "25//3" the second slash
        // makes the next number fail.
        return m_pos > start;
    }
    /** Only `literal` is left, with blanks around it: read to the end. Else nothing is read. */
    bool readClosing(QStringView literal)
    {
        const qsizetype start = m_pos;
        // Restores the position on failure so the caller can try a separator instead; an empty
        // closing never matches.
        skipBlanks();
        if (!literal.isEmpty() && readLiteral(literal)) {
            skipBlanks();
            if (atEnd())
                return true;
        }
        m_pos = start;
        return false;
    }
    /** The longest of the names that the text continues with; its index in the list. */
    std::optional<int> readName(const QStringList& names)
    {
        // The longest match wins so a long name is not read by its short form: "June" would
        // otherwise match "Jun" and leave "e". On equal lengths the first index stays.
        int best = 0;
        qsizetype bestLength = 0;
        for (int i = 0; i < names.size(); ++i) {
            const QString& name = names[i];
            if (name.size() > bestLength &&
                m_text.sliced(m_pos).startsWith(name, Qt::CaseInsensitive)) {
                best = i;
                bestLength = name.size();
            }
        }
        if (bestLength == 0)
            return std::nullopt;
        m_pos += bestLength;
        return best;
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

/** Month names, twelve at a time: the user's and English, short and long. */
QStringList monthNames()
{
    // The list runs user short, user long, English short, English long, twelve each, so any index
    // modulo 12 plus 1 is the month number.
    QStringList names;
    for (const QLocale& locale : {QLocale(), QLocale::c()})
        for (QLocale::FormatType type : {QLocale::ShortFormat, QLocale::LongFormat})
            for (int m = 1; m <= 12; ++m)
                names << locale.monthName(m, type);
    return names;
}

QStringList dayNames()
{
    QStringList names;
    for (const QLocale& locale : {QLocale(), QLocale::c()})
        for (QLocale::FormatType type : {QLocale::ShortFormat, QLocale::LongFormat})
            for (int d = 1; d <= 7; ++d)
                names << locale.dayName(d, type);
    return names;
}

std::optional<QDateTime> parse(QStringView pattern, QStringView text)
{
    Reader in(text);
    // Fields the picture lacks keep these defaults: the current year, the first of January,
    // midnight.
    int year = Clock::today().year();
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int milli = 0;
    for (const Token& t : tokenize(pattern)) {
        std::optional<int> value;
        switch (t.kind) {
        case Kind::Literal:
            if (!in.readLiteral(t.literal))
                return std::nullopt;
            continue;
        case Kind::DayName:
            // The day name only has to be some known name; it is never compared with the date
            // read.
            if (!in.readName(dayNames()))
                return std::nullopt;
            continue;
        case Kind::MonthName:
            value = in.readName(monthNames());
            if (value)
                month = *value % 12 + 1;
            break;
        case Kind::Day:
            value = in.readNumber(t.count, 2);
            if (value)
                day = *value;
            break;
        case Kind::Month:
            value = in.readNumber(t.count, 2);
            if (value)
                month = *value;
            break;
        case Kind::Year:
            // A year reads exactly as many digits as its token has, two or four, so a one-y
            // picture still needs two digits.
            value = in.readNumber(t.count, t.count);
            if (value)
                year = t.count == 2 ? windowYear(*value) : *value;
            break;
        case Kind::Hour:
            value = in.readNumber(t.count, 2);
            if (value)
                hour = *value;
            break;
        case Kind::Minute:
            value = in.readNumber(t.count, 2);
            if (value)
                minute = *value;
            break;
        case Kind::Second:
            value = in.readNumber(t.count, 2);
            if (value)
                second = *value;
            break;
        case Kind::Milli:
            value = in.readNumber(t.count, 3);
            if (value)
                milli = *value;
            break;
        }
        // A field that fails to read rejects the whole text.
        if (!value)
            return std::nullopt;
    }
    // Text left after the last token rejects the input.
    if (!in.atEnd())
        return std::nullopt;
    // Ranges are checked only here, so "31/02" reads without error and then fails as an invalid
    // date.
    if (!QDate::isValid(year, month, day) || !QTime::isValid(hour, minute, second, milli))
        return std::nullopt;
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, milli));
}

enum class DateOrder
{
    DayMonthYear,
    MonthDayYear,
    YearMonthDay,
};

DateOrder orderOf(QStringView pattern)
{
    // The first day, month or year field decides the order; day names do not count, and a picture
    // with none is taken as day first.
    for (const Token& t : tokenize(pattern)) {
        if (t.kind == Kind::Day)
            return DateOrder::DayMonthYear;
        if (t.kind == Kind::Month || t.kind == Kind::MonthName)
            return DateOrder::MonthDayYear;
        if (t.kind == Kind::Year)
            return DateOrder::YearMonthDay;
    }
    return DateOrder::DayMonthYear;
}

/** What a picture prints after its last field ("." of "yyyy. mm. dd."), trimmed. */
QString closingLiteral(QStringView pattern)
{
    const std::vector<Token> tokens = tokenize(pattern);
    // A picture of a single token, or one ending in a field, has no closing literal.
    if (tokens.size() < 2 || tokens.back().kind != Kind::Literal)
        return {};
    return tokens.back().literal.trimmed();
}

struct ShortDateState
{
    std::mutex mutex;
    std::optional<QString> pattern;
};

ShortDateState& shortDateState()
{
    static ShortDateState state;
    return state;
}

QString quotedLiteral(const QString& text)
{
    // Letters and quotes would read as fields or quotes when the picture is tokenised, so such
    // literals are quoted: with single quotes when the text holds a double quote, double quotes
    // otherwise.
    bool needsQuotes = false;
    for (const QChar c : text)
        needsQuotes = needsQuotes || c.isLetter() || c == u'\'' || c == u'"';
    if (!needsQuotes)
        return text;
    const QChar quote = text.contains(u'"') ? u'\'' : u'"';
    return quote + text + quote;
}

} // namespace

QString formatDateTime(QStringView pattern, const QDateTime& value)
{
    if (!value.isValid())
        return {};
    return format(pattern, value.date(), value.time());
}

QString formatDate(QStringView pattern, QDate value)
{
    // The time fields of the picture print as zeros.
    return format(pattern, value, QTime(0, 0));
}

std::optional<QDate> parseDate(QStringView pattern, QStringView text)
{
    const std::optional<QDateTime> value = parse(pattern, text);
    if (!value)
        return std::nullopt;
    // Time fields of the picture are still read and must be valid, then dropped.
    return value->date();
}

std::optional<QDateTime> parseDateTime(QStringView pattern, QStringView text)
{
    return parse(pattern, text);
}

QString datePictureFromQt(QStringView qtFormat)
{
    QString out;
    QString literal;
    // Each pending literal goes out, quoted if needed, just before the next field and once at the
    // end.
    auto flush = [&] {
        out += quotedLiteral(literal);
        literal.clear();
    };
    qsizetype i = 0;
    while (i < qtFormat.size()) {
        const QChar c = qtFormat[i];
        if (c == u'\'') {
            // Qt quotes literal text with ' and writes a quote itself as ''.
            if (i + 1 < qtFormat.size() && qtFormat[i + 1] == u'\'') {
                literal += u'\'';
                i += 2;
                continue;
            }
            ++i;
            while (i < qtFormat.size()) {
                if (qtFormat[i] == u'\'') {
                    if (i + 1 < qtFormat.size() && qtFormat[i + 1] == u'\'') {
                        literal += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                literal += qtFormat[i++];
            }
            continue;
        }
        // Only Qt's d, M and y become fields; any other character, Qt's time letters included,
        // becomes literal text.
        if (c != u'd' && c != u'M' && c != u'y') {
            literal += c;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < qtFormat.size() && qtFormat[i + run] == c)
            ++run;
        flush();
        // Qt's M maps to m, runs over four are cut to four, and any year run but two becomes four
        // digits: "d.M.yy" gives "d.m.yy", "yyyy-MM-dd" gives "yyyy-mm-dd".
        if (c == u'd')
            out += QString(std::min<qsizetype>(run, 4), u'd');
        else if (c == u'M')
            out += QString(std::min<qsizetype>(run, 4), u'm');
        else
            out += run == 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
        i += run;
    }
    flush();
    return out;
}

QString ShortDateFormat::current()
{
    ShortDateState& state = shortDateState();
    std::lock_guard lock(state.mutex);
    // The regional default is computed on the first read, under the lock, and kept until set or
    // restoreDefault replaces it.
    if (!state.pattern)
        state.pattern = regionalDefault();
    return *state.pattern;
}

void ShortDateFormat::set(const QString& pattern)
{
    ShortDateState& state = shortDateState();
    std::lock_guard lock(state.mutex);
    state.pattern = pattern;
}

void ShortDateFormat::restoreDefault()
{
    ShortDateState& state = shortDateState();
    std::lock_guard lock(state.mutex);
    state.pattern = regionalDefault();
}

QString ShortDateFormat::regionalDefault()
{
    // The system locale gives this picture, while names in format come from the default locale.
    return datePictureFromQt(QLocale::system().dateFormat(QLocale::ShortFormat));
}

QString dateToStr(QDate value)
{
    return formatDate(ShortDateFormat::current(), value);
}

std::optional<QDate> strToDate(QStringView text)
{
    return strToDate(text, ShortDateFormat::current());
}

std::optional<QDate> strToDate(QStringView text, QStringView orderPicture)
{
    Reader in(text);
    // A regional format may end in a literal ("2008. 03. 25."); a date printed in it reads back.
    const QString closing = closingLiteral(orderPicture);
    int numbers[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int count = 0;
    for (;;) {
        // Delphi reads at most four digits a number.
        const std::optional<int> n = in.readNumber(1, 4, &digits[count]);
        // A digit right after four read rejects the text instead of starting another number, so
        // "20080325" fails.
        if (!n || in.nextIsDigit())
            return std::nullopt;
        numbers[count++] = *n;
        // Input may end after two or three numbers, or with the picture's closing literal.
        if (in.atEnd() || in.readClosing(closing))
            break;
        // After three numbers only the end or the closing literal is accepted; a missing separator
        // between numbers fails.
        if (count == 3 || !in.readSeparator())
            return std::nullopt;
    }
    // A single number is not a date.
    if (count < 2)
        return std::nullopt;

    int year = Clock::today().year();
    int month = 0;
    int day = 0;
    // Starting at four keeps the current year from being windowed; a typed year of one or two
    // digits is windowed, three or four are taken as they stand.
    int yearDigits = 4;
    switch (orderOf(orderPicture)) {
    case DateOrder::DayMonthYear:
        day = numbers[0];
        month = numbers[1];
        if (count == 3) {
            year = numbers[2];
            yearDigits = digits[2];
        }
        break;
    case DateOrder::MonthDayYear:
        month = numbers[0];
        day = numbers[1];
        if (count == 3) {
            year = numbers[2];
            yearDigits = digits[2];
        }
        break;
    case DateOrder::YearMonthDay:
        if (count == 3) {
            year = numbers[0];
            yearDigits = digits[0];
            month = numbers[1];
            day = numbers[2];
        } else {
            // Year-first with only two numbers reads month, then day.
            month = numbers[0];
            day = numbers[1];
        }
        break;
    }
    if (yearDigits <= 2)
        year = windowYear(year);
    // Month and day ranges are checked only here, so "31.4" read day first fails.
    if (!QDate::isValid(year, month, day))
        return std::nullopt;
    return QDate(year, month, day);
}

} // namespace fb
