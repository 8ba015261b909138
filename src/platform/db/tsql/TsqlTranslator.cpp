#include "platform/db/tsql/TsqlTranslator.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/tsql/TsqlTokenizer.h"

#include <QDate>

#include <optional>

namespace fb::db::tsql {

namespace {

/** A significant token with the whitespace written before it (a comment counts as a blank). */
struct Tok
{
    Token token;
    QString lead;
};
using Toks = QList<Tok>;

/** One statement of a batch: its tokens and where it stands in the batch, for messages. */
struct Piece
{
    Toks toks;
    qsizetype begin = 0;
    qsizetype end = 0;
};

[[noreturn]] void refuse(const QString& why, const QString& statement)
{
    throw DatabaseError(why + QStringLiteral(" Statement: ") + statement.trimmed());
}

bool isKeyword(const Tok& t, QStringView word)
{
    return t.token.isKeyword(word);
}
bool isPunct(const Tok& t, QChar c)
{
    return t.token.isPunct(c);
}

bool isAnyKeyword(const Tok& t, std::initializer_list<QStringView> words)
{
    for (QStringView w : words) {
        if (t.token.isKeyword(w))
            return true;
    }
    return false;
}

bool startsStatement(const Tok& t)
{
    return isAnyKeyword(t, {u"SELECT", u"INSERT", u"UPDATE", u"DELETE", u"SET"});
}

/**
 * The first words of the other T-SQL statements. They start a statement of their own, so that
 * "INSERT ... DROP TABLE t" is refused as DROP rather than sent on glued to the INSERT.
 */
bool startsOtherStatement(const Tok& t)
{
    return isAnyKeyword(
        t, {u"ALTER",       u"BACKUP",   u"BEGIN",    u"BREAK",   u"BULK",       u"CHECKPOINT",
            u"COMMIT",      u"CONTINUE", u"CREATE",   u"DBCC",    u"DEALLOCATE", u"DECLARE",
            u"DENY",        u"DROP",     u"EXEC",     u"EXECUTE", u"GO",         u"GOTO",
            u"GRANT",       u"IF",       u"KILL",     u"MERGE",   u"PRINT",      u"RAISERROR",
            u"RECONFIGURE", u"RESTORE",  u"RETURN",   u"REVOKE",  u"ROLLBACK",   u"SAVE",
            u"SHUTDOWN",    u"THROW",    u"TRUNCATE", u"USE",     u"WAITFOR",    u"WHILE"});
}

/** Words that cannot be the name of a statement's target table. */
bool isReserved(const Tok& t)
{
    return isAnyKeyword(t, {u"SELECT", u"INSERT", u"UPDATE", u"DELETE", u"SET", u"FROM", u"WHERE",
                            u"VALUES", u"INTO", u"TOP", u"AS", u"ON", u"JOIN", u"ORDER", u"GROUP",
                            u"BY", u"OUTPUT", u"DEFAULT"});
}

bool isComparison(const Tok& t)
{
    if (t.token.kind != TokenKind::Operator)
        return false;
    const QString& op = t.token.text;
    return op == u"=" || op == u"<>" || op == u"!=" || op == u"<" || op == u"<=" || op == u">" ||
           op == u">=" || op == u"!<" || op == u"!>";
}

// --- Splitting a batch --------------------------------------------------------------------------

/**
 * T-SQL needs no ";" between statements: a top-level SELECT, INSERT, UPDATE, DELETE or SET
 * starts the next one, unless it belongs to the current one (INSERT ... SELECT, UNION SELECT,
 * the SET of an UPDATE).
 */
class Splitter
{
public:
    QList<Piece> run(const QList<Token>& tokens)
    {
        QString lead;
        for (const Token& t : tokens) {
            if (t.isTrivia()) {
                lead += t.kind == TokenKind::Comment ? QStringLiteral(" ") : t.text;
                continue;
            }
            const Tok tok{t, lead};
            lead.clear();
            if (m_depth == 0) {
                if (t.isPunct(u';')) {
                    finish();
                    continue;
                }
                if (!m_cur.toks.isEmpty() &&
                    ((startsStatement(tok) && !continues(tok)) || startsOtherStatement(tok)))
                    finish();
            }
            add(tok);
        }
        finish();
        return m_out;
    }

private:
    bool continues(const Tok& t) const
    {
        const Tok& first = m_cur.toks.first();
        if (isKeyword(t, u"SELECT")) {
            if (isKeyword(first, u"INSERT") && !m_sawValues && !m_sawSelect)
                return true;
            return isAnyKeyword(m_cur.toks.last(), {u"UNION", u"ALL", u"EXCEPT", u"INTERSECT"});
        }
        if (isKeyword(t, u"SET"))
            return isKeyword(first, u"UPDATE") && !m_sawSet;
        return false;
    }

    void add(Tok t)
    {
        if (m_cur.toks.isEmpty()) {
            m_cur.begin = t.token.offset;
            t.lead.clear();
        }
        m_cur.end = t.token.offset + t.token.text.size();
        if (t.token.isPunct(u'(')) {
            ++m_depth;
        } else if (t.token.isPunct(u')')) {
            if (m_depth > 0)
                --m_depth;
        } else if (m_depth == 0) {
            m_sawValues = m_sawValues || isKeyword(t, u"VALUES");
            m_sawSelect = m_sawSelect || isKeyword(t, u"SELECT");
            m_sawSet = m_sawSet || isKeyword(t, u"SET");
        }
        m_cur.toks.append(std::move(t));
    }

    void finish()
    {
        if (!m_cur.toks.isEmpty())
            m_out.append(m_cur);
        m_cur = {};
        m_depth = 0;
        m_sawValues = m_sawSelect = m_sawSet = false;
    }

    QList<Piece> m_out;
    Piece m_cur;
    int m_depth = 0;
    bool m_sawValues = false;
    bool m_sawSelect = false;
    bool m_sawSet = false;
};

// --- Date literals ------------------------------------------------------------------------------

enum class DateFault
{
    None,
    Malformed,
    OutOfRange,
};

struct DateRead
{
    QString iso;
    DateFault fault = DateFault::None;
};

bool allDigits(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

/** Two-digit years follow the server's default cut-off: 00-49 are 20xx, 50-99 are 19xx. */
int readYear(QStringView s)
{
    const int v = s.toInt();
    if (s.size() == 2)
        return v < 50 ? 2000 + v : 1900 + v;
    return s.size() == 4 ? v : -1;
}

struct Clock
{
    int hour = 0;
    int minute = 0;
    int second = 0;
    int msec = 0;
};

DateFault readTime(QString text, Clock& clock)
{
    text = text.trimmed();
    if (text.isEmpty())
        return DateFault::None;
    int meridiem = 0; // 1 AM, 2 PM
    if (text.endsWith(QStringLiteral("AM"), Qt::CaseInsensitive))
        meridiem = 1;
    else if (text.endsWith(QStringLiteral("PM"), Qt::CaseInsensitive))
        meridiem = 2;
    if (meridiem != 0)
        text = text.chopped(2).trimmed();

    QString fraction;
    const qsizetype dot = text.indexOf(u'.');
    if (dot >= 0) {
        fraction = text.mid(dot + 1);
        text = text.left(dot);
        if (!allDigits(fraction) || fraction.size() > 3)
            return DateFault::Malformed;
    }
    const QStringList parts = text.split(u':');
    if (parts.size() < 2 || parts.size() > 3)
        return DateFault::Malformed;
    for (const QString& p : parts) {
        if (!allDigits(p) || p.size() > 2)
            return DateFault::Malformed;
    }
    if (!fraction.isEmpty() && parts.size() != 3)
        return DateFault::Malformed;
    clock.hour = parts[0].toInt();
    clock.minute = parts[1].toInt();
    clock.second = parts.size() == 3 ? parts[2].toInt() : 0;
    clock.msec = fraction.isEmpty() ? 0 : (fraction + QStringLiteral("00")).left(3).toInt();
    if (meridiem != 0) {
        if (clock.hour < 1 || clock.hour > 12)
            return DateFault::OutOfRange;
        clock.hour = clock.hour % 12 + (meridiem == 2 ? 12 : 0);
    }
    if (clock.hour > 23 || clock.minute > 59 || clock.second > 59)
        return DateFault::OutOfRange;
    return DateFault::None;
}

/** Where year, month and day stand in 'a/b/c' under each date order. */
struct Positions
{
    int year;
    int month;
    int day;
};

Positions positionsOf(DateOrder order)
{
    switch (order) {
    case DateOrder::MonthDayYear:
        return {2, 0, 1};
    case DateOrder::DayMonthYear:
        return {2, 1, 0};
    case DateOrder::YearMonthDay:
        return {0, 1, 2};
    case DateOrder::YearDayMonth:
        return {0, 2, 1};
    case DateOrder::MonthYearDay:
        return {1, 0, 2};
    case DateOrder::DayYearMonth:
        return {1, 2, 0};
    }
    return {2, 0, 1};
}

/**
 * Reads a date-time literal as the server converts one to datetime: 'yyyymmdd' and 'yymmdd'
 * whatever the order; 'yyyy-mm-dd' and 'yyyy-mm-ddThh:mm:ss' year first; 'nn/nn/yyyy' (also
 * with "-" or ".") by the session's order; each with an optional time; blank text is
 * 1900-01-01.
 */
DateRead readDate(const QString& literal, DateOrder order)
{
    const QString s = literal.trimmed();
    if (s.isEmpty())
        return {QStringLiteral("1900-01-01 00:00:00")};

    QString datePart = s;
    QString timePart;
    bool isoT = false;
    const qsizetype t = s.indexOf(u'T', 0, Qt::CaseInsensitive);
    const qsizetype blank = s.indexOf(u' ');
    if (t > 0 && (blank < 0 || t < blank)) {
        datePart = s.left(t);
        timePart = s.mid(t + 1);
        isoT = true;
    } else if (blank > 0) {
        datePart = s.left(blank);
        timePart = s.mid(blank + 1);
    }

    int year = -1;
    int month = 0;
    int day = 0;
    if (allDigits(datePart)) {
        if (isoT)
            return {{}, DateFault::Malformed};
        if (datePart.size() == 8)
            year = datePart.left(4).toInt();
        else if (datePart.size() == 6)
            year = readYear(QStringView(datePart).left(2));
        else
            return {{}, DateFault::Malformed};
        month = datePart.mid(datePart.size() - 4, 2).toInt();
        day = datePart.right(2).toInt();
    } else {
        QChar sep;
        for (QChar c : datePart) {
            if (c < u'0' || c > u'9') {
                sep = c;
                break;
            }
        }
        if (sep != u'/' && sep != u'-' && sep != u'.')
            return {{}, DateFault::Malformed};
        const QStringList parts = datePart.split(sep);
        if (parts.size() != 3)
            return {{}, DateFault::Malformed};
        for (const QString& p : parts) {
            if (!allDigits(p) || p.size() > 4)
                return {{}, DateFault::Malformed};
        }
        Positions pos = positionsOf(order);
        if (parts[0].size() == 4) {
            // A four-digit first number is the year; the rest is month then day.
            pos = order == DateOrder::YearDayMonth && sep != u'-' ? Positions{0, 2, 1}
                                                                  : Positions{0, 1, 2};
        } else if (isoT) {
            return {{}, DateFault::Malformed};
        }
        if (isoT && sep != u'-')
            return {{}, DateFault::Malformed};
        const QString& y = parts[pos.year];
        const QString& m = parts[pos.month];
        const QString& d = parts[pos.day];
        if (m.size() > 2 || d.size() > 2)
            return {{}, DateFault::OutOfRange};
        year = readYear(y);
        if (year < 0)
            return {{}, DateFault::Malformed};
        month = m.toInt();
        day = d.toInt();
    }

    Clock clock;
    if (const DateFault f = readTime(timePart, clock); f != DateFault::None)
        return {{}, f};
    if (isoT && timePart.trimmed().isEmpty())
        return {{}, DateFault::Malformed};
    // datetime starts in 1753.
    if (year < 1753 || year > 9999 || !QDate(year, month, day).isValid())
        return {{}, DateFault::OutOfRange};

    QString iso = QStringLiteral("%1-%2-%3 %4:%5:%6")
                      .arg(year, 4, 10, QChar(u'0'))
                      .arg(month, 2, 10, QChar(u'0'))
                      .arg(day, 2, 10, QChar(u'0'))
                      .arg(clock.hour, 2, 10, QChar(u'0'))
                      .arg(clock.minute, 2, 10, QChar(u'0'))
                      .arg(clock.second, 2, 10, QChar(u'0'));
    if (clock.msec != 0)
        iso += QStringLiteral(".%1").arg(clock.msec, 3, 10, QChar(u'0'));
    return {iso};
}

// --- Writing SQLite text ------------------------------------------------------------------------

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#' || c == u'$';
}

QString sqliteText(const Token& t)
{
    switch (t.kind) {
    case TokenKind::UnicodeString:
        return quoteString(t.stringValue());
    case TokenKind::BracketName:
        // SQLite's brackets have no escape for "]"; a double-quoted name has one.
        if (t.nameValue().contains(u']'))
            return u'"' + QString(t.nameValue()).replace(u'"', QStringLiteral("\"\"")) + u'"';
        return t.text;
    case TokenKind::Number:
        if (t.text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)) {
            QString hex = t.text.mid(2);
            if (hex.size() % 2 != 0)
                hex.prepend(u'0');
            return QStringLiteral("X'") + hex + u'\'';
        }
        return t.text;
    case TokenKind::Operator:
        if (t.text == u"!<")
            return QStringLiteral(">=");
        if (t.text == u"!>")
            return QStringLiteral("<=");
        return t.text;
    default:
        return t.text;
    }
}

/** Rebuilds tokens [from, to) as written, keeping a blank between glued words ("7WHERE"). */
void appendText(QString& out, const Toks& toks, qsizetype from, qsizetype to, bool keepFirstLead)
{
    for (qsizetype i = from; i < to; ++i) {
        const QString text = sqliteText(toks[i].token);
        const QString lead = i == from && !keepFirstLead ? QString() : toks[i].lead;
        if (lead.isEmpty() && !out.isEmpty() && !text.isEmpty() && isWordChar(out.back()) &&
            isWordChar(text.front()))
            out += u' ';
        out += lead;
        out += text;
    }
}

QString textOf(const Toks& toks, qsizetype from, qsizetype to)
{
    QString out;
    appendText(out, toks, from, to, false);
    return out;
}

int placeholders(const Toks& toks)
{
    int n = 0;
    for (const Tok& t : toks) {
        if (t.token.kind == TokenKind::Placeholder)
            ++n;
    }
    return n;
}

/** The index of the last part of the dotted name that starts at i ("agr.Spray.SprayId"), or -1. */
qsizetype nameEnd(const Toks& toks, qsizetype i)
{
    if (i < 0 || i >= toks.size() || !toks[i].token.isName())
        return -1;
    while (i + 2 < toks.size() && isPunct(toks[i + 1], u'.') && toks[i + 2].token.isName())
        i += 2;
    return i;
}

QStringList nameParts(const Toks& toks, qsizetype first, qsizetype last)
{
    QStringList parts;
    for (qsizetype i = first; i <= last; i += 2)
        parts.append(toks[i].token.nameValue().toLower());
    return parts;
}

// --- One statement ------------------------------------------------------------------------------

class StatementTranslator
{
public:
    StatementTranslator(const QSet<QString>& dateColumns, DateOrder& order, Piece piece,
                        const QString& batch)
        : m_dates(dateColumns)
        , m_order(order)
        , m_t(std::move(piece.toks))
        , m_source(batch.mid(piece.begin, piece.end - piece.begin))
    {}

    std::optional<SqliteStatement> run()
    {
        const Tok& first = m_t.first();
        if (isKeyword(first, u"SET")) {
            applySet();
            return std::nullopt;
        }
        if (isKeyword(first, u"SELECT")) {
            check();
            convertComparisons();
            return SqliteStatement{textOf(m_t, 0, m_t.size()), placeholders(m_t), true};
        }
        if (isKeyword(first, u"INSERT"))
            return insert();
        if (isKeyword(first, u"UPDATE"))
            return update();
        if (isKeyword(first, u"DELETE"))
            return remove();
        refuse(QStringLiteral("The embedded database does not support this statement."));
    }

private:
    [[noreturn]] void refuse(const QString& why) const { tsql::refuse(why, m_source); }

    qsizetype size() const { return m_t.size(); }

    // SET DATEFORMAT changes the session; nothing runs.
    void applySet()
    {
        if (size() == 3 && isKeyword(m_t[1], u"DATEFORMAT") &&
            (m_t[2].token.kind == TokenKind::Word || m_t[2].token.isString())) {
            const QString v =
                (m_t[2].token.isString() ? m_t[2].token.stringValue() : m_t[2].token.text)
                    .toLower();
            static const QList<std::pair<QString, DateOrder>> orders = {
                {QStringLiteral("mdy"), DateOrder::MonthDayYear},
                {QStringLiteral("dmy"), DateOrder::DayMonthYear},
                {QStringLiteral("ymd"), DateOrder::YearMonthDay},
                {QStringLiteral("ydm"), DateOrder::YearDayMonth},
                {QStringLiteral("myd"), DateOrder::MonthYearDay},
                {QStringLiteral("dym"), DateOrder::DayYearMonth},
            };
            for (const auto& [name, order] : orders) {
                if (v == name) {
                    m_order = order;
                    return;
                }
            }
            refuse(QStringLiteral("'%1' is not a valid date format.").arg(v));
        }
        if (size() == 3 && isKeyword(m_t[1], u"NOCOUNT") &&
            (isKeyword(m_t[2], u"ON") || isKeyword(m_t[2], u"OFF")))
            return;
        refuse(QStringLiteral("The embedded database does not support this SET statement."));
    }

    /** Refuses what SQLite would read differently, and maps the identity functions. */
    void check()
    {
        for (qsizetype i = 0; i < size(); ++i) {
            Token& t = m_t[i].token;
            const bool callFollows = i + 1 < size() && isPunct(m_t[i + 1], u'(');
            switch (t.kind) {
            case TokenKind::Variable:
                if (t.text.compare(QStringLiteral("@@IDENTITY"), Qt::CaseInsensitive) == 0) {
                    t = Token{TokenKind::Word, QStringLiteral("last_insert_rowid()"), t.offset};
                    break;
                }
                // SQLite would take "@name" for a parameter and bind it to NULL.
                refuse(QStringLiteral("Variables are not supported by the embedded database."));
            case TokenKind::Operator:
                if (t.text == u":")
                    refuse(QStringLiteral("Named parameters must be \"?\" placeholders here."));
                break;
            case TokenKind::Other:
                refuse(QStringLiteral("Incorrect syntax near '%1'.").arg(t.text));
            case TokenKind::Placeholder:
                if (i + 1 < size() && m_t[i + 1].lead.isEmpty() &&
                    m_t[i + 1].token.kind == TokenKind::Number)
                    refuse(
                        QStringLiteral("Incorrect syntax near '?%1'.").arg(m_t[i + 1].token.text));
                break;
            case TokenKind::Word:
                if (callFollows && t.isKeyword(u"SCOPE_IDENTITY"))
                    t.text = QStringLiteral("last_insert_rowid");
                break;
            default:
                break;
            }
        }
    }

    bool isDateColumn(qsizetype i) const
    {
        return i >= 0 && i < size() && m_t[i].token.isName() &&
               m_dates.contains(m_t[i].token.nameValue().toLower());
    }

    void convert(qsizetype i)
    {
        Token& t = m_t[i].token;
        if (!t.isString())
            return;
        const DateRead r = readDate(t.stringValue(), m_order);
        if (r.fault == DateFault::OutOfRange)
            refuse(QStringLiteral("The conversion of a varchar data type to a datetime data type "
                                  "resulted in an out-of-range value."));
        if (r.fault == DateFault::Malformed)
            refuse(QStringLiteral(
                "Conversion failed when converting date and/or time from character string."));
        t.kind = TokenKind::String;
        t.text = quoteString(r.iso);
    }

    /** The date-time column just before position i, stepping over NOT: "col NOT BETWEEN". */
    bool dateColumnBefore(qsizetype i) const
    {
        if (i >= 0 && isKeyword(m_t[i], u"NOT"))
            --i;
        return isDateColumn(i);
    }

    /**
     * String literals compared with a date-time column: col op 'lit', 'lit' op col,
     * col [NOT] BETWEEN 'a' AND 'b', col [NOT] IN ('a', 'b'); also SET col = 'lit'.
     */
    void convertComparisons()
    {
        QList<qsizetype> hits;
        for (qsizetype i = 0; i < size(); ++i) {
            const Token& t = m_t[i].token;
            if (t.isString()) {
                if (i >= 2 && isComparison(m_t[i - 1]) && isDateColumn(i - 2))
                    hits.append(i);
                if (i + 2 < size() && isComparison(m_t[i + 1])) {
                    const qsizetype e = nameEnd(m_t, i + 2);
                    if (e >= 0 && isDateColumn(e) && !(e + 1 < size() && isPunct(m_t[e + 1], u'(')))
                        hits.append(i);
                }
                if (i >= 2 && isKeyword(m_t[i - 1], u"BETWEEN") && dateColumnBefore(i - 2)) {
                    hits.append(i);
                    if (i + 2 < size() && isKeyword(m_t[i + 1], u"AND"))
                        hits.append(i + 2);
                }
            } else if (t.isKeyword(u"IN") && dateColumnBefore(i - 1) && i + 1 < size() &&
                       isPunct(m_t[i + 1], u'(')) {
                for (qsizetype k = i + 2; k + 1 < size(); k += 2) {
                    if (!(isPunct(m_t[k + 1], u',') || isPunct(m_t[k + 1], u')')))
                        break;
                    hits.append(k);
                    if (isPunct(m_t[k + 1], u')'))
                        break;
                }
            }
        }
        for (qsizetype i : hits)
            convert(i);
    }

    /** A target table at i; returns the index of its last part. */
    qsizetype target(qsizetype i, const QString& what) const
    {
        if (i >= size() || isReserved(m_t[i]))
            refuse(QStringLiteral("%1 names no table.").arg(what));
        const qsizetype e = nameEnd(m_t, i);
        if (e < 0)
            refuse(QStringLiteral("%1 names no table.").arg(what));
        return e;
    }

    SqliteStatement insert()
    {
        check();
        qsizetype i = 1;
        const bool hasInto = i < size() && isKeyword(m_t[i], u"INTO");
        if (hasInto)
            ++i;
        i = target(i, QStringLiteral("INSERT")) + 1;

        QStringList columns;
        if (i < size() && isPunct(m_t[i], u'(')) {
            ++i;
            for (;;) {
                const qsizetype e = nameEnd(m_t, i);
                if (e < 0 || e + 1 >= size())
                    refuse(QStringLiteral("The column list of the INSERT is not understood."));
                columns.append(m_t[e].token.nameValue().toLower());
                i = e + 2;
                if (isPunct(m_t[e + 1], u')'))
                    break;
                if (!isPunct(m_t[e + 1], u','))
                    refuse(QStringLiteral("The column list of the INSERT is not understood."));
            }
        }
        if (i < size() && isKeyword(m_t[i], u"VALUES"))
            pairValues(i + 1, columns);
        else if (!(i < size() && (isKeyword(m_t[i], u"SELECT") || isKeyword(m_t[i], u"DEFAULT"))))
            refuse(QStringLiteral("The embedded database does not support this INSERT form."));
        convertComparisons();

        if (!hasInto)
            m_t.insert(1,
                       Tok{Token{TokenKind::Word, QStringLiteral("INTO"), 0}, QStringLiteral(" ")});
        return {textOf(m_t, 0, size()), placeholders(m_t), false};
    }

    /** VALUES (...), (...): a lone string literal under a date-time column is a date. */
    void pairValues(qsizetype i, const QStringList& columns)
    {
        while (i < size() && isPunct(m_t[i], u'(')) {
            int depth = 0;
            int column = 0;
            qsizetype itemStart = i + 1;
            qsizetype k = i;
            for (; k < size(); ++k) {
                const Tok& t = m_t[k];
                if (isPunct(t, u'(')) {
                    ++depth;
                    continue;
                }
                const bool closes = isPunct(t, u')') && depth == 1;
                if ((isPunct(t, u',') && depth == 1) || closes) {
                    if (k == itemStart + 1 && column < columns.size() &&
                        m_dates.contains(columns[column]))
                        convert(itemStart);
                    ++column;
                    itemStart = k + 1;
                }
                if (isPunct(t, u')') && --depth == 0)
                    break;
            }
            i = k + 1;
            if (i < size() && isPunct(m_t[i], u','))
                ++i;
            else
                break;
        }
    }

    SqliteStatement update()
    {
        check();
        const qsizetype e = target(1, QStringLiteral("UPDATE"));
        if (e + 1 >= size() || !isKeyword(m_t[e + 1], u"SET"))
            refuse(QStringLiteral("The embedded database does not support this UPDATE form."));
        int depth = 0;
        for (qsizetype i = e + 2; i < size(); ++i) {
            if (isPunct(m_t[i], u'('))
                ++depth;
            else if (isPunct(m_t[i], u')'))
                --depth;
            else if (depth == 0 && isKeyword(m_t[i], u"FROM"))
                // SQLite's UPDATE ... FROM does not join the target as the server's does.
                refuse(QStringLiteral("UPDATE with a FROM clause is not supported by the embedded "
                                      "database."));
        }
        convertComparisons();
        return {textOf(m_t, 0, size()), placeholders(m_t), false};
    }

    /** One table of a DELETE's FROM list. */
    struct TableRef
    {
        qsizetype first = 0;
        qsizetype last = 0;
        qsizetype alias = -1;
    };

    QList<TableRef> tableRefs(qsizetype from, qsizetype to) const
    {
        QList<TableRef> refs;
        int depth = 0;
        bool atStart = true;
        for (qsizetype i = from; i < to; ++i) {
            const Tok& t = m_t[i];
            if (isPunct(t, u'(')) {
                ++depth;
                atStart = false;
                continue;
            }
            if (isPunct(t, u')')) {
                --depth;
                continue;
            }
            if (depth != 0)
                continue;
            if (isPunct(t, u',') || isKeyword(t, u"JOIN")) {
                atStart = true;
                continue;
            }
            if (!atStart)
                continue;
            atStart = false;
            const qsizetype e = nameEnd(m_t, i);
            if (e < 0 || e >= to)
                continue;
            TableRef ref{i, e, -1};
            qsizetype a = e + 1;
            if (a < to && isKeyword(m_t[a], u"AS"))
                ++a;
            if (a < to && m_t[a].token.isName() &&
                !isAnyKeyword(m_t[a], {u"ON", u"JOIN", u"INNER", u"LEFT", u"RIGHT", u"FULL",
                                       u"OUTER", u"CROSS", u"WHERE", u"WITH"}))
                ref.alias = a;
            refs.append(ref);
            i = ref.alias >= 0 ? ref.alias : e;
        }
        return refs;
    }

    /**
     * DELETE t FROM t, u, ... WHERE c deletes the rows of t that take part in the join; SQLite
     * says it as DELETE FROM t WHERE rowid IN (SELECT t.rowid FROM t, u, ... WHERE c).
     */
    SqliteStatement remove()
    {
        check();
        qsizetype i = 1;
        const bool leadingFrom = i < size() && isKeyword(m_t[i], u"FROM");
        if (leadingFrom)
            ++i;
        const qsizetype targetFirst = i;
        const qsizetype targetLast = target(i, QStringLiteral("DELETE"));
        const qsizetype next = targetLast + 1;

        if (next < size() && isKeyword(m_t[next], u"FROM"))
            return joinDelete(targetFirst, targetLast, next);
        if (next < size() && !isKeyword(m_t[next], u"WHERE"))
            refuse(QStringLiteral("The embedded database does not support this DELETE form."));
        convertComparisons();
        QString out = QStringLiteral("DELETE FROM ");
        appendText(out, m_t, targetFirst, size(), false);
        return {out, placeholders(m_t), false};
    }

    SqliteStatement joinDelete(qsizetype targetFirst, qsizetype targetLast, qsizetype from)
    {
        qsizetype where = size();
        int depth = 0;
        for (qsizetype i = from + 1; i < size(); ++i) {
            if (isPunct(m_t[i], u'('))
                ++depth;
            else if (isPunct(m_t[i], u')'))
                --depth;
            else if (depth == 0 && isKeyword(m_t[i], u"WHERE")) {
                where = i;
                break;
            }
        }
        const QList<TableRef> refs = tableRefs(from + 1, where);
        if (refs.isEmpty())
            refuse(QStringLiteral("The FROM clause of the DELETE names no table."));

        // The target names a table of the FROM list, in any letter case, or its alias.
        const QStringList wanted = nameParts(m_t, targetFirst, targetLast);
        QList<TableRef> matches;
        for (const TableRef& r : refs) {
            const bool hit =
                r.alias >= 0
                    ? wanted.size() == 1 && m_t[r.alias].token.nameValue().toLower() == wanted[0]
                    : nameParts(m_t, r.first, r.last) == wanted ||
                          (wanted.size() == 1 &&
                           m_t[r.last].token.nameValue().toLower() == wanted[0]);
            if (hit)
                matches.append(r);
        }
        if (matches.isEmpty())
            refuse(QStringLiteral("The table to delete from is not in the FROM clause."));
        if (matches.size() > 1)
            refuse(QStringLiteral("The table to delete from is ambiguous in the FROM clause."));
        const TableRef& t = matches.first();

        convertComparisons();
        const qsizetype last = size();
        QString out = QStringLiteral("DELETE FROM ");
        appendText(out, m_t, t.first, t.last + 1, false);
        if (refs.size() == 1 && t.alias < 0) {
            // Nothing to join: the condition applies to the table itself.
            appendText(out, m_t, where, last, true);
            return {out, placeholders(m_t), false};
        }
        out += QStringLiteral(" WHERE rowid IN (SELECT ");
        if (t.alias >= 0)
            appendText(out, m_t, t.alias, t.alias + 1, false);
        else
            appendText(out, m_t, t.first, t.last + 1, false);
        out += QStringLiteral(".rowid FROM");
        appendText(out, m_t, from + 1, last, true);
        out += u')';
        return {out, placeholders(m_t), false};
    }

    const QSet<QString>& m_dates;
    DateOrder& m_order;
    Toks m_t;
    QString m_source;
};

} // namespace

TsqlTranslator::TsqlTranslator(SchemaFacts facts)
{
    for (const QString& c : facts.dateTimeColumns)
        m_facts.dateTimeColumns.insert(c.toLower());
}

QList<SqliteStatement> TsqlTranslator::translate(const QString& batch)
{
    // A batch that fails leaves the session as it found it, so that a diary query refused
    // half-way does not keep the connection reading dates day first.
    const DateOrder before = m_order;
    try {
        QList<SqliteStatement> out;
        for (Piece& piece : Splitter().run(tokenize(batch))) {
            if (auto s =
                    StatementTranslator(m_facts.dateTimeColumns, m_order, std::move(piece), batch)
                        .run())
                out.append(std::move(*s));
        }
        return out;
    } catch (...) {
        m_order = before;
        throw;
    }
}

} // namespace fb::db::tsql
