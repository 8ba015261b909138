#pragma once

#include <QObject>

namespace fb::report {

/**
 * A report form: one per report, created at start-up and kept to the end of the run. The bands
 * and their data are added by the report that derives from it.
 */
class ReportForm : public QObject
{
    Q_OBJECT

public:
    explicit ReportForm(const QString& name, QObject* parent = nullptr);
};

} // namespace fb::report
