#pragma once

#include "platform/report/ReportForm.h"

namespace fb::reports {

// The crop gross-margin report's form; its bands arrive with the report itself. The summary and
// history reports are in reporting/.

class TMyFurrowbook : public fb::report::ReportForm
{
    Q_OBJECT
public:
    explicit TMyFurrowbook(QObject* parent = nullptr)
        : ReportForm(QStringLiteral("MyFurrowbook"), parent)
    {}
};

} // namespace fb::reports
