/*
 * Stores the element's name as its QObject object name.
 */
#include "platform/report/ReportElement.h"

namespace fb::report {

ReportElement::ReportElement(const QString& name, QObject* parent)
    : QObject(parent)
{
    setObjectName(name);
}

} // namespace fb::report
