#pragma once

#include "platform/report/PageModel.h"

#include <QList>
#include <QStringList>

namespace fb::test {

/** The texts a band printed on the page, one list per printed line (texts at the same top). */
inline QList<QStringList> printedRows(const report::Page& page,
                                      const QString& band = QStringLiteral("DetailBand1"))
{
    QList<QStringList> rows;
    QString lastTop;
    for (const report::TextItem& text : page.texts) {
        if (text.band != band)
            continue;
        const QString top = QString::number(text.rect.top(), 'f', 3);
        if (top != lastTop)
            rows.append(QStringList());
        lastTop = top;
        rows.last() << text.text;
    }
    return rows;
}

} // namespace fb::test
