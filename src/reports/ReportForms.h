#pragma once

#include "platform/report/ReportForm.h"
#include "reports/MyFurrowbookReport.h"

namespace fb::reports {

// The report forms of the Reports tab; their bands arrive with the reports themselves. The
// gross-margin report TMyFurrowbook has its own file.

class TFarmReport : public fb::report::ReportForm
{
    Q_OBJECT
public:
    explicit TFarmReport(QObject* parent = nullptr)
        : ReportForm(QStringLiteral("FarmReport"), parent)
    {}
};

class TFieldHistory : public fb::report::ReportForm
{
    Q_OBJECT
public:
    explicit TFieldHistory(QObject* parent = nullptr)
        : ReportForm(QStringLiteral("FieldHistory"), parent)
    {}
};

class TOutputHistory : public fb::report::ReportForm
{
    Q_OBJECT
public:
    explicit TOutputHistory(QObject* parent = nullptr)
        : ReportForm(QStringLiteral("OutputHistory"), parent)
    {}
};

class TCropSummary : public fb::report::ReportForm
{
    Q_OBJECT
public:
    explicit TCropSummary(QObject* parent = nullptr)
        : ReportForm(QStringLiteral("CropSummary"), parent)
    {}
};

class TBusinessSummary : public fb::report::ReportForm
{
    Q_OBJECT
public:
    explicit TBusinessSummary(QObject* parent = nullptr)
        : ReportForm(QStringLiteral("BusinessSummary"), parent)
    {}
};

} // namespace fb::reports
