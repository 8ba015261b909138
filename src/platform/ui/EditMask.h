#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace fb::ui {

/**
 * A field's edit mask in the platform's notation, for the editor of a grid cell.
 *
 * "!99/99/00;1;_": "0" a required digit, "9" an optional digit, "#" an optional digit or sign,
 * "L"/"l" a required/optional letter, "A"/"a" letter or digit, "C"/"c" any character, "\" makes
 * the next character literal, "!", ">" and "<" are flags; any other character is a literal.
 * After the first ";" comes "1" when the literals are part of the value ("0" when not), after
 * the second the character shown for a blank position.
 */
class EditMask
{
public:
    explicit EditMask(QStringView mask);

    bool isEmpty() const { return m_positions.isEmpty(); }
    /** The same mask as a QLineEdit input mask. */
    QString inputMask() const { return m_inputMask; }
    /**
     * The value of what an editor shows (its displayText(), blanks included): blank positions
     * dropped, literals kept when the mask says so; empty when no position was filled.
     */
    QString value(QStringView displayText) const;
    /**
     * Text typed without the mask's help: an entry of as many letters and digits as the mask
     * has positions ("290208") is laid into them with the literals ("29/02/08"); any other
     * text stays as typed, for the field to read or refuse.
     */
    QString laidOver(QStringView typed) const;

private:
    struct Position
    {
        bool input;
        QChar literal;
    };
    QList<Position> m_positions;
    QString m_inputMask;
    bool m_keepLiterals = true;
    QChar m_blank = u'_';
};

} // namespace fb::ui
