#pragma once

#include "platform/report/ReportText.h"

namespace fb::report {

/** A value the engine knows: the page number, when the pages were laid out, the title. */
class SystemField : public ReportText
{
    Q_OBJECT

public:
    enum class Kind
    {
        PageNumber,
        PrintDateTime, ///< date in the short date format, then the time as hh:mm:ss
        PrintDate,
        PrintTime,
        ReportTitle,
    };

    SystemField(const QString& name, Kind kind, QObject* parent = nullptr);

    Kind kind() const { return m_kind; }
    /** Printed before the value ("Page No. "). */
    QString prefix() const { return m_prefix; }
    void setPrefix(const QString& prefix) { m_prefix = prefix; }

    QString text(const PrintContext& context) const override;

private:
    Kind m_kind;
    QString m_prefix;
};

} // namespace fb::report
