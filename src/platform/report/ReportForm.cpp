#include "platform/report/ReportForm.h"

namespace fb::report {

ReportForm::ReportForm(const QString& name, QObject* parent)
    : QObject(parent)
{
    setObjectName(name);
}

} // namespace fb::report
