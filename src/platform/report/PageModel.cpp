/*
 * Lists a page's contents as strings for callers that want them that way: every text, every band
 * name, or the texts of one band, each in the order the page's vectors hold them.
 */
#include "platform/report/PageModel.h"

namespace fb::report {

QStringList Page::textStrings() const
{
    QStringList out;
    out.reserve(qsizetype(texts.size()));
    for (const TextItem& t : texts)
        out << t.text;
    return out;
}

QStringList Page::bandNames() const
{
    QStringList out;
    out.reserve(qsizetype(bands.size()));
    for (const PlacedBand& b : bands)
        out << b.name;
    return out;
}

QStringList Page::textsOfBand(const QString& band) const
{
    QStringList out;
    for (const TextItem& t : texts) {
        if (t.band == band)
            out << t.text;
    }
    return out;
}

} // namespace fb::report
