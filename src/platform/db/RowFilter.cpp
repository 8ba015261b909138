/*
 * Parses a client-side filter expression and evaluates it against one row's field values. tokenize
 * splits the text into names, numbers, single-quoted strings, operators and parentheses. Parser
 * builds a tree of Node by recursive descent: or binds looser than and, and and binds looser than
 * not. RowFilter keeps the root and walks it in matches, asking the caller's lookup for each
 * field's value. compareValues orders two values for the comparisons and is also declared for use
 * on its own. Every syntax error is a DatabaseError of kind Usage that quotes the whole text.
 */
#include "platform/db/RowFilter.h"

#include "platform/db/DatabaseError.h"
#include "platform/rtl/Money.h"

#include <QDateTime>
#include <QList>

namespace fb::db {

namespace {

// Name covers the bare words and, or, not, is and null as well as field names; Op carries the
// operator text.
enum class Tok
{
    Name,
    Number,
    String,
    Op,
    LParen,
    RParen,
    End,
};

struct Token
{
    Tok kind;
    QString text;
};

QList<Token> tokenize(const QString& s)
{
    QList<Token> out;
    qsizetype i = 0;
    // fail returns the error and leaves the throw to each call site.
    const auto fail = [&s](const QString& why) {
        return DatabaseError(QStringLiteral("Invalid filter \"%1\": %2").arg(s, why),
                             DatabaseError::Kind::Usage);
    };
    while (i < s.size()) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'(' || c == u')') {
            out.append({c == u'(' ? Tok::LParen : Tok::RParen, QString(c)});
            ++i;
        } else if (c == u'\'') {
            QString value;
            ++i;
            bool closed = false;
            while (i < s.size()) {
                // A doubled quote inside the text stands for one quote, so 'O''Brien' yields
                // O'Brien.
                if (s[i] == u'\'') {
                    if (i + 1 < s.size() && s[i + 1] == u'\'') {
                        value += u'\'';
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                value += s[i++];
            }
            if (!closed)
                throw fail(QStringLiteral("unterminated text"));
            out.append({Tok::String, value});
        } else if (c.isDigit() ||
                   ((c == u'-' || c == u'.') && i + 1 < s.size() && s[i + 1].isDigit())) {
            qsizetype end = i + 1;
            while (end < s.size() && (s[end].isDigit() || s[end] == u'.'))
                ++end;
            out.append({Tok::Number, s.mid(i, end - i)});
            i = end;
        } else if (c == u'[') {
            // A bracketed name runs to the first ']' and keeps its inner text, spaces included:
            // [Exp Name] gives the name "Exp Name".
            const qsizetype end = s.indexOf(u']', i);
            if (end < 0)
                throw fail(QStringLiteral("unclosed ["));
            out.append({Tok::Name, s.mid(i + 1, end - i - 1)});
            i = end + 1;
        } else if (c.isLetter() || c == u'_') {
            qsizetype end = i + 1;
            while (end < s.size() && (s[end].isLetterOrNumber() || s[end] == u'_'))
                ++end;
            out.append({Tok::Name, s.mid(i, end - i)});
            i = end;
        } else if (c == u'<' || c == u'>' || c == u'=' || c == u'!') {
            QString op(c);
            // A second '=' is joined to the first character, as is the '>' of "<>". A lone '!' is
            // refused, and "!=" is stored as "<>" so that evaluate sees a single spelling of
            // not-equal.
            if (i + 1 < s.size() && (s[i + 1] == u'=' || (c == u'<' && s[i + 1] == u'>')))
                op += s[i + 1];
            if (op == QStringLiteral("!"))
                throw fail(QStringLiteral("unexpected !"));
            out.append({Tok::Op, op == QStringLiteral("!=") ? QStringLiteral("<>") : op});
            i += op.size();
        } else {
            throw fail(QStringLiteral("unexpected '%1'").arg(c));
        }
    }
    // The closing End token lets the parser peek after the last real token and report what it
    // expected there.
    out.append({Tok::End, QString()});
    return out;
}

bool isWord(const Token& t, const char* word)
{
    return t.kind == Tok::Name && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

} // namespace

// And and Or use left and right, Not uses only left, Compare uses field, op and literal, and
// IsNull and IsNotNull use only field.
struct RowFilter::Node
{
    enum class Kind
    {
        And,
        Or,
        Not,
        Compare,
        IsNull,
        IsNotNull,
    } kind;
    std::unique_ptr<Node> left;
    std::unique_ptr<Node> right;
    QString field;
    QString op;
    // Holds a double for a number token, a QString for a string token, and a null QVariant for the
    // word null.
    QVariant literal;
};

namespace {

using Node = RowFilter::Node;

// Each level calls the next tighter one, so "a = 1 or b = 2 and c = 3" parses as a = 1 or (b = 2
// and c = 3).
class Parser
{
public:
    Parser(const QString& text, QList<Token> tokens)
        : m_text(text)
        , m_tokens(std::move(tokens))
    {}

    std::unique_ptr<Node> parse()
    {
        auto node = parseOr();
        // Tokens left over after a complete expression, such as a stray ")", are an error rather
        // than being ignored.
        if (peek().kind != Tok::End)
            throw error(QStringLiteral("unexpected '%1'").arg(peek().text));
        return node;
    }

private:
    DatabaseError error(const QString& why) const
    {
        return DatabaseError(QStringLiteral("Invalid filter \"%1\": %2").arg(m_text, why),
                             DatabaseError::Kind::Usage);
    }
    const Token& peek() const { return m_tokens[m_pos]; }
    Token take() { return m_tokens[m_pos++]; }

    std::unique_ptr<Node> binary(Node::Kind kind, std::unique_ptr<Node> l, std::unique_ptr<Node> r)
    {
        auto n = std::make_unique<Node>();
        n->kind = kind;
        n->left = std::move(l);
        n->right = std::move(r);
        return n;
    }

    std::unique_ptr<Node> parseOr()
    {
        auto node = parseAnd();
        while (isWord(peek(), "or")) {
            take();
            // Chains build to the left: "a=1 or b=2 or c=3" becomes Or(Or(a=1, b=2), c=3).
            node = binary(Node::Kind::Or, std::move(node), parseAnd());
        }
        return node;
    }

    std::unique_ptr<Node> parseAnd()
    {
        auto node = parseUnary();
        while (isWord(peek(), "and")) {
            take();
            node = binary(Node::Kind::And, std::move(node), parseUnary());
        }
        return node;
    }

    std::unique_ptr<Node> parseUnary()
    {
        if (isWord(peek(), "not")) {
            take();
            auto n = std::make_unique<Node>();
            n->kind = Node::Kind::Not;
            // not applies only to the next unary term, so "not a = 1 and b = 2" means (not a = 1)
            // and b = 2; the recursion also allows "not not".
            n->left = parseUnary();
            return n;
        }
        if (peek().kind == Tok::LParen) {
            take();
            auto node = parseOr();
            // The next token is consumed whatever it is, so a missing or wrong closing parenthesis
            // is reported here.
            if (take().kind != Tok::RParen)
                throw error(QStringLiteral("missing )"));
            return node;
        }
        return parseComparison();
    }

    std::unique_ptr<Node> parseComparison()
    {
        const Token name = take();
        if (name.kind != Tok::Name)
            throw error(QStringLiteral("a field name was expected"));
        auto n = std::make_unique<Node>();
        n->field = name.text;
        // "field is null" and "field is not null" build a null test with no operator or literal.
        if (isWord(peek(), "is")) {
            take();
            bool negated = false;
            if (isWord(peek(), "not")) {
                take();
                negated = true;
            }
            if (!isWord(take(), "null"))
                throw error(QStringLiteral("null was expected after is"));
            n->kind = negated ? Node::Kind::IsNotNull : Node::Kind::IsNull;
            return n;
        }
        const Token op = take();
        if (op.kind != Tok::Op)
            throw error(QStringLiteral("a comparison was expected after %1").arg(name.text));
        const Token lit = take();
        n->kind = Node::Kind::Compare;
        n->op = op.text;
        if (lit.kind == Tok::Number) {
            bool ok = false;
            const double d = lit.text.toDouble(&ok);
            if (!ok)
                throw error(QStringLiteral("'%1' is not a number").arg(lit.text));
            n->literal = d;
        } else if (lit.kind == Tok::String) {
            n->literal = lit.text;
        } else if (isWord(lit, "null")) {
            // "= null" parses, but evaluate makes any comparison with a null literal false; only
            // "is null" matches nulls.
            n->literal = QVariant();
        } else {
            throw error(QStringLiteral("a value was expected after %1").arg(op.text));
        }
        return n;
    }

    QString m_text;
    QList<Token> m_tokens;
    int m_pos = 0;
};

// Walks the tree in pre-order and adds each field once, compared ignoring case, in the order first
// seen: "a = 1 or A is null" yields just "a".
void collectNames(const Node* n, QStringList& out)
{
    if (!n)
        return;
    if (!n->field.isEmpty() && !out.contains(n->field, Qt::CaseInsensitive))
        out.append(n->field);
    collectNames(n->left.get(), out);
    collectNames(n->right.get(), out);
}

bool evaluate(const Node* n, const RowFilter::FieldLookup& lookup)
{
    switch (n->kind) {
    case Node::Kind::And:
        // && and || short-circuit, so lookup is not called for fields on the side that is skipped.
        return evaluate(n->left.get(), lookup) && evaluate(n->right.get(), lookup);
    case Node::Kind::Or:
        return evaluate(n->left.get(), lookup) || evaluate(n->right.get(), lookup);
    case Node::Kind::Not:
        return !evaluate(n->left.get(), lookup);
    case Node::Kind::IsNull:
        return lookup(n->field).isNull();
    case Node::Kind::IsNotNull:
        return !lookup(n->field).isNull();
    case Node::Kind::Compare: {
        const QVariant v = lookup(n->field);
        // Because of this, both x = 3 and x <> 3 are false when x is null.
        if (v.isNull() || n->literal.isNull())
            return false; // as in SQL: a comparison with null is never true
        const int c = compareValues(v, n->literal);
        if (n->op == QLatin1String("="))
            return c == 0;
        if (n->op == QLatin1String("<>"))
            return c != 0;
        if (n->op == QLatin1String("<"))
            return c < 0;
        if (n->op == QLatin1String("<="))
            return c <= 0;
        if (n->op == QLatin1String(">"))
            return c > 0;
        // The remaining operator, >=, is handled last.
        return c >= 0;
    }
    }
    return false;
}

// Bool counts as numeric, so true compares as 1 against a number.
bool isNumeric(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return v.metaType() == QMetaType::fromType<Money>();
    }
}

double numeric(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>().toDouble();
    return v.toDouble();
}

} // namespace

RowFilter::RowFilter(const QString& text)
{
    // Parsing happens here, so bad text throws from the constructor and a constructed RowFilter
    // has a root.
    Parser parser(text, tokenize(text));
    m_root = parser.parse();
}

// The destructor is defined here, where Node is complete, because unique_ptr<Node> needs the full
// type to delete it.
RowFilter::~RowFilter() = default;

QStringList RowFilter::fieldNames() const
{
    QStringList names;
    collectNames(m_root.get(), names);
    return names;
}

bool RowFilter::matches(const FieldLookup& lookup) const
{
    return evaluate(m_root.get(), lookup);
}

int compareValues(const QVariant& a, const QVariant& b)
{
    // An invalid QVariant also counts as null. Nulls sort first, and two nulls are equal.
    const bool an = a.isNull() || !a.isValid();
    const bool bn = b.isNull() || !b.isValid();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    const bool aMoney = a.metaType() == QMetaType::fromType<Money>();
    const bool bMoney = b.metaType() == QMetaType::fromType<Money>();
    // Two Money values are compared exactly, without going through double.
    if (aMoney && bMoney) {
        const Money x = a.value<Money>(), y = b.value<Money>();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (isNumeric(a) && isNumeric(b)) {
        const double x = numeric(a), y = numeric(b);
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    // For example, the text "10" against the number 9.0: the text reads as 10, so the result is 1.
    // Text such as "abc" does not read as a number and falls through to the text comparison.
    if (isNumeric(a) || isNumeric(b)) {
        // A text value against a number: compare as numbers when the text is one.
        bool ok = false;
        const double other = (isNumeric(a) ? b : a).toString().toDouble(&ok);
        if (ok) {
            const double x = isNumeric(a) ? numeric(a) : other;
            const double y = isNumeric(a) ? other : numeric(b);
            return x < y ? -1 : (y < x ? 1 : 0);
        }
    }
    // Only two QDateTime values compare by time; a QDateTime against text ends up in the text
    // comparison.
    if (a.metaType().id() == QMetaType::QDateTime && b.metaType().id() == QMetaType::QDateTime) {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    // Compares the text forms ignoring case, so 'urea' equals 'Urea'. Two strings that look like
    // numbers are compared as text here: "10" sorts before "9".
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
}

} // namespace fb::db
