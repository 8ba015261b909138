#pragma once

#include "platform/ui/DbGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QTest>

#include <vector>

namespace fb::test {

/** A text a user might type or paste that a careless statement or reader would mangle. */
struct HostileText
{
    const char* label;
    QString text;
};

/**
 * The texts every free-text cell must keep unchanged; `width` is the column's width. The cell's
 * editor stops at the width, so what is kept is each text's first `width` characters.
 */
inline std::vector<HostileText> hostileTexts(int width)
{
    return {
        {"apostrophes", QStringLiteral("O'Brien's")},
        {"injection", QStringLiteral("'; DROP TABLE agr.Crop; --")},
        {"brackets", QStringLiteral("[x]")},
        {"double quotes", QStringLiteral("\"quoted\"")},
        {"like wildcards", QStringLiteral("100%_off")},
        {"exactly the width", QString(width, u'w')},
        {"one over the width", QString(width, u'w') + u'z'},
        {"blanks", QStringLiteral("   ")},
        {"line break", QStringLiteral("first\nsecond")},
        {"tab", QStringLiteral("left\tright")},
        {"emoji", QString::fromUtf8("Wheat \xF0\x9F\x8C\xBE ok")},
        {"right to left",
         QString::fromUtf8("\xD7\x97\xD7\x99\xD7\x98\xD7\x94 \xD9\x82\xD9\x85\xD8\xAD")},
        {"combining accents", QString::fromUtf8("Cafe\xCC\x81 Noe\xCC\x88l")},
    };
}

/** The line editor of the grid's open cell (a plain line or a pick list's). */
inline QLineEdit* openLineEditor(const ui::DbGrid* grid)
{
    QWidget* editor = grid->cellEditor();
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        return combo->lineEdit();
    return qobject_cast<QLineEdit*>(editor);
}

/**
 * Puts text into a cell as a paste would (a line break or a tab cannot be typed into a cell):
 * a key opens the cell's editor, then the text replaces what it holds, within its length.
 */
inline QLineEdit* pasteInto(ui::DbGrid* grid, const QString& field, const QString& text)
{
    if (!grid->setSelectedField(field))
        return nullptr;
    QTest::keyClicks(grid, QStringLiteral("x"));
    QLineEdit* line = openLineEditor(grid);
    if (line) {
        line->selectAll();
        line->insert(text);
    }
    return line;
}

/** A figure typed into a cell, and the message it gets (none: it is taken). */
struct FigureCase
{
    QString typed;
    QString refusal;
    /** What the row shows afterwards where the cell took the figure and the line refused it. */
    QString shownAs = QString();
};

/** The texts that are no number, no amount and no date, for a cell of that kind. */
inline QStringList notFigures()
{
    return {
        QStringLiteral("abc"),        QStringLiteral("12,50"),      QStringLiteral("1.2.3"),
        QStringLiteral("-"),          QStringLiteral("1e999"),      QStringLiteral("nan"),
        QStringLiteral("31/02/2008"), QStringLiteral("00/00/0000"), QStringLiteral("01/01/10000")};
}

} // namespace fb::test
