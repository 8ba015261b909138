/*
 * Builds the elements of a band: each add method creates the element with the band as its QObject
 * parent and, through adopt, appends it to the band's element list in the order of creation.
 */
#include "platform/report/Band.h"

#include "platform/report/ChartElement.h"
#include "platform/report/DataField.h"
#include "platform/report/Label.h"

namespace fb::report {

Band::Band(BandKind kind, const QString& name, double height, QObject* parent)
    : QObject(parent)
    , m_kind(kind)
    , m_height(height)
{
    setObjectName(name);
}

// Hands the typed pointer straight back, so each add method records and returns its new element in
// one expression.
template <typename T> T* Band::adopt(T* element)
{
    m_elements.push_back(element);
    return element;
}

Label* Band::addLabel(const QString& name, const QString& text)
{
    return adopt(new Label(name, text, this));
}

DataField* Band::addDataField(const QString& name, const QString& fieldName, db::Dataset* dataset)
{
    return adopt(new DataField(name, dataset, fieldName, this));
}

SystemField* Band::addSystemField(const QString& name, SystemField::Kind kind)
{
    return adopt(new SystemField(name, kind, this));
}

Shape* Band::addHorizontalLine(const QString& name, double top, double penWidth)
{
    // The zero-size box only fixes the line's top, and setFullWidth makes the line span the whole
    // band.
    Shape* line = adopt(new Shape(name, Shape::Kind::Line, QRectF(0, top, 0, 0), penWidth, this));
    line->setFullWidth(true);
    return line;
}

Shape* Band::addShape(const QString& name, Shape::Kind kind, const QRectF& box, double penWidth)
{
    return adopt(new Shape(name, kind, box, penWidth, this));
}

ChartElement* Band::addChart(const QString& name, const QRectF& box)
{
    return adopt(new ChartElement(name, box, this));
}

} // namespace fb::report
