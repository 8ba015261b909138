#pragma once

#include "platform/report/BandKind.h"
#include "platform/report/Shape.h"
#include "platform/report/SystemField.h"

#include <QColor>
#include <QObject>

#include <functional>
#include <vector>

namespace fb::db {
class Dataset;
}

namespace fb::report {

class ChartElement;
class DataField;
class Label;
class ReportElement;

/**
 * A band of a report: a strip across the page, its height in pixels at 96 dpi, with texts and
 * shapes on it and an optional fill colour. Detail and sub-detail bands own records: their
 * sub-detail bands run in full after each of their records, their group footer after the last.
 */
class Band : public QObject
{
    Q_OBJECT

public:
    /** Called before each printing of the band; setting print to false suppresses it once. */
    using BeforePrint = std::function<void(Band& band, bool& print)>;
    /** The data request of a band owner without a dataset; moreData says whether a record
     * follows. */
    using NeedData = std::function<void(bool& moreData)>;

    Band(BandKind kind, const QString& name, double height, QObject* parent = nullptr);

    BandKind kind() const { return m_kind; }
    double height() const { return m_height; }
    /** May change from a before-print callback; the band then takes the new height. */
    void setHeight(double height) { m_height = height; }
    /** Invalid (the default) for no fill. */
    QColor color() const { return m_color; }
    void setColor(const QColor& color) { m_color = color; }

    Label* addLabel(const QString& name, const QString& text = QString());
    /** A field of the given dataset, or of the dataset that drives this band when none. */
    DataField* addDataField(const QString& name, const QString& fieldName,
                            db::Dataset* dataset = nullptr);
    SystemField* addSystemField(const QString& name, SystemField::Kind kind);
    /** A line across the whole band at top. */
    Shape* addHorizontalLine(const QString& name, double top, double penWidth = 1);
    Shape* addShape(const QString& name, Shape::Kind kind, const QRectF& box, double penWidth = 1);
    /** A chart in the box (pixels from the band's corner). */
    ChartElement* addChart(const QString& name, const QRectF& box);
    const std::vector<ReportElement*>& elements() const { return m_elements; }

    BeforePrint beforePrint;

    // Records of a sub-detail band (the report's detail band takes the report's records).
    /** A dataset drives the band: one record per row. Takes precedence over needData. */
    db::Dataset* dataset() const { return m_dataset; }
    void setDataset(db::Dataset* dataset) { m_dataset = dataset; }
    NeedData needData;

    /** Sub-detail bands run after each record of this band, in the order they were added. */
    const std::vector<Band*>& subDetails() const { return m_subDetails; }
    /** The group footer printed after this band's last record. */
    Band* footer() const { return m_footer; }

private:
    friend class ReportForm;
    template <typename T> T* adopt(T* element);

    BandKind m_kind;
    double m_height;
    QColor m_color;
    std::vector<ReportElement*> m_elements;
    db::Dataset* m_dataset = nullptr;
    std::vector<Band*> m_subDetails;
    Band* m_footer = nullptr;
};

} // namespace fb::report
