/*
 * Converts a field's edit mask from the platform's notation into a QLineEdit input mask and reads
 * values back through it. The constructor builds m_inputMask and a list of positions, each one
 * either an input slot or a literal. value() and laidOver() use that list to go between the
 * editor's text and the field's value. For example, "!99/99/00;1;_" gives the input mask
 * "00/00/99;_" with eight positions, six of them inputs.
 */
#include "platform/ui/EditMask.h"

#include <algorithm>

namespace fb::ui {

namespace {

/** The Qt input-mask character for one of the platform's, or a null character for a literal. */
QChar qtCodeOf(QChar code)
{
    // Qt's required and optional digit codes are the reverse of the platform's, so '0' and '9'
    // swap; the letter, alphanumeric and any-character codes map to Qt's upper case (required) and
    // lower case (optional) forms.
    switch (code.unicode()) {
    case u'0':
        return u'9';
    case u'9':
        return u'0';
    case u'#':
        return u'#';
    case u'L':
        return u'A';
    case u'l':
        return u'a';
    case u'A':
        return u'N';
    case u'a':
        return u'n';
    case u'C':
        return u'X';
    case u'c':
        return u'x';
    default:
        return QChar();
    }
}

bool isQtMeta(QChar c)
{
    // Any of these characters, when it appears as a literal, has to be escaped in the Qt mask.
    return QStringView(u"AaNnXx90Dd#HhBb><!\\[]{};").contains(c);
}

} // namespace

EditMask::EditMask(QStringView mask)
{
    const QList<QStringView> parts = mask.split(u';');
    const QStringView body = parts.value(0);
    // Only an explicit "0" drops the literals; any other text, including an empty one, keeps them.
    if (parts.size() > 1)
        m_keepLiterals = parts[1].trimmed() != u"0";
    if (parts.size() > 2 && !parts[2].isEmpty())
        m_blank = parts[2].front();

    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c == u'!')
            continue; // where optional blanks go: the input mask has no such choice
        // The pair "<>" turns case conversion off; Qt writes that as '!'.
        if (c == u'<' && i + 1 < body.size() && body[i + 1] == u'>') {
            m_inputMask += u'!';
            ++i;
            continue;
        }
        if (c == u'<' || c == u'>') {
            m_inputMask += c;
            continue;
        }
        QChar literal = c;
        if (c == u'\\' && i + 1 < body.size()) {
            literal = body[++i];
        } else if (const QChar code = qtCodeOf(c); !code.isNull()) {
            m_inputMask += code;
            m_positions.append({true, QChar()});
            continue;
        } else if (c == u'_') {
            // An underscore in the body is a literal space.
            literal = u' ';
        }
        if (isQtMeta(literal))
            m_inputMask += u'\\';
        m_inputMask += literal;
        m_positions.append({false, literal});
    }
    // The blank character is appended only when there is at least one position; a mask made only
    // of flags leaves the input mask empty.
    if (!m_positions.isEmpty())
        m_inputMask += u';' + QString(m_blank);
}

QString EditMask::value(QStringView displayText) const
{
    QString out;
    bool filled = false;
    // When the length does not match the positions, the text is not treated as laid out by the
    // mask, and only the blank characters are removed.
    if (displayText.size() != m_positions.size()) {
        for (const QChar c : displayText) {
            if (c != m_blank)
                out += c;
        }
        return out;
    }
    for (qsizetype i = 0; i < m_positions.size(); ++i) {
        const Position& p = m_positions[i];
        const QChar c = displayText[i];
        if (!p.input) {
            if (m_keepLiterals)
                out += p.literal;
        } else if (c != m_blank) {
            out += c;
            filled = true;
        }
    }
    // For example, "__/__/__" yields an empty string instead of "//", because no input position
    // was filled.
    return filled ? out : QString();
}

QString EditMask::laidOver(QStringView typed) const
{
    const qsizetype inputs = std::count_if(m_positions.cbegin(), m_positions.cend(),
                                           [](const Position& p) { return p.input; });
    const bool bare =
        std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.isLetterOrNumber(); });
    // For example, "29022008" against six inputs, or "29/02/08", is returned unchanged.
    if (!bare || typed.size() != inputs)
        return typed.toString();
    QString out;
    qsizetype next = 0;
    for (const Position& p : m_positions) {
        if (p.input)
            out += typed[next++];
        else if (m_keepLiterals)
            out += p.literal;
    }
    return out;
}

} // namespace fb::ui
