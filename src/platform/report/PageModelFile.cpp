/*
 * Saves a laid-out PageModel as compact JSON and reads it back. The toJson overloads turn every
 * page item into an object or a number array. The reader rebuilds the items with accessors that
 * check type and range and throw Malformed, and loadPageModel turns any Malformed into one
 * ReportFileError naming the file. The file carries a format name and a version, and version 1
 * files are read without polylines. Rectangles are stored as [x, y, width, height], points as [x,
 * y], and colours as #AARRGGBB strings.
 */
#include "platform/report/PageModelFile.h"

#include "platform/report/PageModel.h"
#include "platform/report/ReportFileError.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cmath>
#include <limits>

namespace fb::report {

namespace {

// The reader rejects any file whose format member differs from this name.
const QString FormatName = QStringLiteral("banded-report-pages");
/** 2 added the polylines of charts; a file of version 1 has none. */
constexpr int FormatVersion = 2;
/** Points of one polyline beyond which a file is taken for damaged: a chart has a few dozen. */
constexpr qsizetype MostPolylinePoints = 100000;

/** Thrown while reading; turned into a ReportFileError naming the file. */
struct Malformed
{};

// Builds a JSON array of doubles in the given order; rectangles, points, the paper size and the
// margins are all stored this way.
QJsonArray numbers(std::initializer_list<double> values)
{
    QJsonArray out;
    for (double v : values)
        out.append(v);
    return out;
}

QJsonArray toJson(const QRectF& r)
{
    return numbers({r.x(), r.y(), r.width(), r.height()});
}

QJsonArray toJson(const QPointF& p)
{
    return numbers({p.x(), p.y()});
}

QString toJson(const QColor& c)
{
    // HexArgb keeps the alpha and gives #AARRGGBB, which colorFrom parses back.
    return c.name(QColor::HexArgb);
}

QJsonArray toJson(const QStringList& list)
{
    return QJsonArray::fromStringList(list);
}

QJsonObject toJson(const ReportFont& f)
{
    return QJsonObject{{QStringLiteral("family"), f.family},
                       {QStringLiteral("size"), f.pointSize},
                       {QStringLiteral("bold"), f.bold},
                       {QStringLiteral("italic"), f.italic}};
}

QJsonObject toJson(const Page& page)
{
    QJsonArray bands, fills, lines, polylines, texts;
    // The band kind is stored as its integer, and the reader accepts only the range from
    // PageHeader to PageFooter.
    for (const PlacedBand& b : page.bands)
        bands.append(QJsonObject{{QStringLiteral("name"), b.name},
                                 {QStringLiteral("kind"), int(b.kind)},
                                 {QStringLiteral("rect"), toJson(b.rect)}});
    for (const FillItem& f : page.fills)
        fills.append(QJsonObject{{QStringLiteral("rect"), toJson(f.rect)},
                                 {QStringLiteral("color"), toJson(f.color)}});
    for (const LineItem& l : page.lines)
        lines.append(QJsonObject{{QStringLiteral("from"), toJson(l.from)},
                                 {QStringLiteral("to"), toJson(l.to)},
                                 {QStringLiteral("width"), l.width},
                                 {QStringLiteral("color"), toJson(l.color)}});
    for (const PolylineItem& p : page.polylines) {
        QJsonArray points;
        for (const QPointF& point : p.points)
            points.append(toJson(point));
        polylines.append(QJsonObject{{QStringLiteral("points"), points},
                                     {QStringLiteral("width"), p.width},
                                     {QStringLiteral("color"), toJson(p.color)}});
    }
    for (const TextItem& t : page.texts)
        texts.append(QJsonObject{{QStringLiteral("text"), t.text},
                                 {QStringLiteral("rect"), toJson(t.rect)},
                                 {QStringLiteral("align"), int(t.alignment)},
                                 {QStringLiteral("font"), toJson(t.font)},
                                 {QStringLiteral("color"), toJson(t.color)},
                                 {QStringLiteral("band"), t.band},
                                 {QStringLiteral("element"), t.element}});
    return QJsonObject{{QStringLiteral("number"), page.number},  {QStringLiteral("bands"), bands},
                       {QStringLiteral("fills"), fills},         {QStringLiteral("lines"), lines},
                       {QStringLiteral("polylines"), polylines}, {QStringLiteral("texts"), texts}};
}

// Reading: every accessor checks the type it expects.

QJsonValue member(const QJsonObject& o, const char* name)
{
    // A missing key is malformed; a key that is present but has the wrong type is caught by the
    // typed accessor that receives the value.
    const QJsonValue v = o.value(QLatin1String(name));
    if (v.isUndefined())
        throw Malformed{};
    return v;
}

/** Millimetres no report comes near; beyond them a page could not be shown or painted. */
constexpr double FarthestMillimetres = 100000;

double number(const QJsonValue& v)
{
    if (!v.isDouble())
        throw Malformed{};
    const double d = v.toDouble();
    // The negated test also rejects NaN, since every comparison with NaN is false, and it rejects
    // infinity too; e.g. 150000 or -100001 throws.
    if (!(std::abs(d) <= FarthestMillimetres))
        throw Malformed{};
    return d;
}

double size(const QJsonValue& v)
{
    const double d = number(v);
    // Widths, heights, margins, pen widths and point sizes all pass through here, so none of them
    // may be negative, though zero passes.
    if (d < 0)
        throw Malformed{};
    return d;
}

QString string(const QJsonValue& v)
{
    if (!v.isString())
        throw Malformed{};
    return v.toString();
}

bool boolean(const QJsonValue& v)
{
    if (!v.isBool())
        throw Malformed{};
    return v.toBool();
}

QJsonArray array(const QJsonValue& v, qsizetype size = -1)
{
    // Given a size, the array must have exactly that many elements, e.g. 4 for a rectangle, so
    // that indexing a[0] to a[3] afterwards stays in range.
    if (!v.isArray() || (size >= 0 && v.toArray().size() != size))
        throw Malformed{};
    return v.toArray();
}

QJsonObject object(const QJsonValue& v)
{
    if (!v.isObject())
        throw Malformed{};
    return v.toObject();
}

int integer(const QJsonValue& v, int low, int high)
{
    if (!v.isDouble())
        throw Malformed{};
    // In range before it becomes an int: the cast of anything else is undefined.
    const double d = v.toDouble();
    // Fractions are rejected as well, e.g. 2.5 fails while 2.0 gives 2.
    if (!(d >= low && d <= high) || d != std::trunc(d))
        throw Malformed{};
    return int(d);
}

QRectF rectFrom(const QJsonValue& v)
{
    // Only width and height must be non-negative; x and y may be negative within the far limit.
    const QJsonArray a = array(v, 4);
    return QRectF(number(a[0]), number(a[1]), size(a[2]), size(a[3]));
}

QPointF pointFrom(const QJsonValue& v)
{
    const QJsonArray a = array(v, 2);
    return QPointF(number(a[0]), number(a[1]));
}

QColor colorFrom(const QJsonValue& v)
{
    // Any name QColor can parse is accepted here, not only #AARRGGBB.
    const QColor c = QColor::fromString(string(v));
    if (!c.isValid())
        throw Malformed{};
    // Held as the file writes it (#AARRGGBB): a finer "#RRRGGGBBB" would change when the
    // pages are saved again.
    return QColor::fromRgba(c.rgba());
}

QStringList stringsFrom(const QJsonValue& v)
{
    QStringList out;
    // Each element must be a string, so a number in a caption or row list throws.
    for (const QJsonValue& s : array(v))
        out << string(s);
    return out;
}

ReportFont fontFrom(const QJsonValue& v)
{
    const QJsonObject o = object(v);
    const ReportFont font{string(member(o, "family")), size(member(o, "size")),
                          boolean(member(o, "bold")), boolean(member(o, "italic"))};
    // size() lets zero through, so a zero point size is refused separately here.
    if (font.pointSize == 0)
        throw Malformed{};
    return font;
}

Page pageFrom(const QJsonValue& v, int version)
{
    const QJsonObject o = object(v);
    Page page;
    // Page numbers must be whole numbers from 1 up, matching the 1-based numbering.
    page.number = integer(member(o, "number"), 1, std::numeric_limits<int>::max());
    for (const QJsonValue& b : array(member(o, "bands"))) {
        const QJsonObject bo = object(b);
        page.bands.push_back(
            PlacedBand{string(member(bo, "name")),
                       BandKind(integer(member(bo, "kind"), int(BandKind::PageHeader),
                                        int(BandKind::PageFooter))),
                       rectFrom(member(bo, "rect"))});
    }
    for (const QJsonValue& f : array(member(o, "fills"))) {
        const QJsonObject fo = object(f);
        page.fills.push_back(
            FillItem{rectFrom(member(fo, "rect")), colorFrom(member(fo, "color"))});
    }
    for (const QJsonValue& l : array(member(o, "lines"))) {
        const QJsonObject lo = object(l);
        page.lines.push_back(LineItem{pointFrom(member(lo, "from")), pointFrom(member(lo, "to")),
                                      size(member(lo, "width")), colorFrom(member(lo, "color"))});
    }
    // Version 1 files have no polylines member, and asking for it would throw, so their pages are
    // read with no polylines.
    if (version >= 2) {
        for (const QJsonValue& p : array(member(o, "polylines"))) {
            const QJsonObject po = object(p);
            const QJsonArray points = array(member(po, "points"));
            // The count is checked before room for the points is reserved, so the reservation
            // never exceeds MostPolylinePoints.
            if (points.size() > MostPolylinePoints)
                throw Malformed{};
            PolylineItem item;
            item.points.reserve(std::size_t(points.size()));
            for (const QJsonValue& point : points)
                item.points.push_back(pointFrom(point));
            item.width = size(member(po, "width"));
            item.color = colorFrom(member(po, "color"));
            page.polylines.push_back(std::move(item));
        }
    }
    for (const QJsonValue& t : array(member(o, "texts"))) {
        const QJsonObject to = object(t);
        TextItem item;
        item.text = string(member(to, "text"));
        item.rect = rectFrom(member(to, "rect"));
        // Any whole number from 0 to 0xffff is taken as the alignment flags; particular flag
        // values are not checked.
        item.alignment = Qt::Alignment(integer(member(to, "align"), 0, 0xffff));
        item.font = fontFrom(member(to, "font"));
        item.color = colorFrom(member(to, "color"));
        item.band = string(member(to, "band"));
        item.element = string(member(to, "element"));
        page.texts.push_back(std::move(item));
    }
    return page;
}

PageModel modelFrom(const QJsonObject& o)
{
    // A missing or non-string format reads as an empty string, so it fails the comparison just
    // like a wrong name.
    if (o.value(QStringLiteral("format")).toString() != FormatName)
        throw Malformed{};
    // A version of 0 or 3 throws; 1 and 2 pass, and the version then decides whether polylines are
    // read.
    const int version = integer(member(o, "version"), 1, FormatVersion);
    PageModel model;
    model.title = string(member(o, "title"));
    const QJsonArray paper = array(member(o, "paper"), 2);
    model.paperSize = QSizeF(size(paper[0]), size(paper[1]));
    // isEmpty is true when either side is zero, so a paper of 210 by 0 is refused.
    if (model.paperSize.isEmpty())
        throw Malformed{};
    const QJsonArray margins = array(member(o, "margins"), 4);
    model.margins =
        QMarginsF(size(margins[0]), size(margins[1]), size(margins[2]), size(margins[3]));
    model.rows.captions = stringsFrom(member(o, "captions"));
    for (const QJsonValue& row : array(member(o, "rows")))
        model.rows.rows.append(stringsFrom(row));
    for (const QJsonValue& page : array(member(o, "pages")))
        model.pages.push_back(pageFrom(page, version));
    // A file with no pages is refused, so a loaded model always has at least one page.
    if (model.pages.empty())
        throw Malformed{};
    return model;
}

} // namespace

void savePageModel(const PageModel& model, const QString& path)
{
    QJsonArray pages, rows;
    for (const Page& page : model.pages)
        pages.append(toJson(page));
    for (const QStringList& row : model.rows.rows)
        rows.append(toJson(row));
    // The order of members here does not matter, because the reader looks each key up by name.
    const QJsonObject root{
        {QStringLiteral("format"), FormatName},
        {QStringLiteral("version"), FormatVersion},
        {QStringLiteral("title"), model.title},
        {QStringLiteral("paper"), numbers({model.paperSize.width(), model.paperSize.height()})},
        {QStringLiteral("margins"), numbers({model.margins.left(), model.margins.top(),
                                             model.margins.right(), model.margins.bottom()})},
        {QStringLiteral("captions"), toJson(model.rows.captions)},
        {QStringLiteral("rows"), rows},
        {QStringLiteral("pages"), pages},
    };
    QSaveFile file(path);
    // The JSON is written compact, without indentation, and replaces any earlier file only when
    // the commit succeeds.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(root).toJson(QJsonDocument::Compact)) < 0 || !file.commit())
        throw ReportFileError(
            QStringLiteral("Could not write %1: %2").arg(path, file.errorString()));
}

PageModel loadPageModel(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportFileError(
            QStringLiteral("Could not read %1: %2").arg(path, file.errorString()));
    QJsonParseError error;
    // Parsing happens before the try, but its error is tested inside the try, so a parse failure
    // ends in the same message as any other malformed content.
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    try {
        if (error.error != QJsonParseError::NoError || !document.isObject())
            throw Malformed{};
        return modelFrom(document.object());
    } catch (const Malformed&) {
        // Every Malformed, wherever modelFrom throws it, ends as this one message naming the file.
        throw ReportFileError(QStringLiteral("%1 is not a saved report.").arg(path));
    }
}

} // namespace fb::report
