/*
 * Declares the spray report, spray diary and fertiliser diary forms, each a ReportForm subclass
 * that only hands its own form name and parent to the base constructor and adds nothing else.
 */
#pragma once

#include "platform/report/ReportForm.h"

namespace fb::diaries {

// The diary report forms; their bands arrive with the diary reports.

class TSprayReport : public fb::report::ReportForm
{
    Q_OBJECT
public:
    explicit TSprayReport(QObject* parent = nullptr)
        : ReportForm(QStringLiteral("SprayReport"), parent)
    {}
};

class TSprayDiary : public fb::report::ReportForm
{
    Q_OBJECT
public:
    explicit TSprayDiary(QObject* parent = nullptr)
        : ReportForm(QStringLiteral("SprayDiary"), parent)
    {}
};

class TFertDiary : public fb::report::ReportForm
{
    Q_OBJECT
public:
    explicit TFertDiary(QObject* parent = nullptr)
        : ReportForm(QStringLiteral("FertDiary"), parent)
    {}
};

} // namespace fb::diaries
