#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointF>
#include <QString>

namespace fb::db {
class Dataset;
}

namespace fb::report {

struct Page;
class TextMeasure;

/** What a band's elements may print besides their own content. */
struct PrintContext
{
    int pageNumber = 0;
    QDateTime printedAt;
    QString reportTitle;
    /** The dataset whose record the band is printing, or the report's. */
    db::Dataset* dataset = nullptr;
};

/** A band being put on a page: its top left corner and width, in millimetres. */
struct BandPlacement
{
    Page& page;
    QPointF origin;
    double width = 0;
    QString band;
    const PrintContext& context;
    TextMeasure& measure;
};

/** Something a band prints: a text or a shape. Geometry in pixels at 96 dpi from the band's
 * top left corner. */
class ReportElement : public QObject
{
    Q_OBJECT

public:
    explicit ReportElement(const QString& name, QObject* parent = nullptr);

    /** A hidden element prints nothing; callbacks may hide one for a single record. */
    bool isVisible() const { return m_visible; }
    void setVisible(bool on) { m_visible = on; }

    virtual void print(BandPlacement& placement) const = 0;

private:
    bool m_visible = true;
};

} // namespace fb::report
