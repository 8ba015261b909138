#pragma once

#include "shell/TabPage.h"

#include <QObject>

namespace fb::reports {

struct ReportsControls
{
    QWidget* TabReport = nullptr;
};

/** The Reports tab: where the printed reports are launched. */
class ReportsTab : public QObject, public shell::TabPage
{
    Q_OBJECT

public:
    ReportsTab(const shell::TabContext& context, ReportsControls& controls, QWidget* parent);

    QWidget* page() const override { return ui.TabReport; }
    QString caption() const override { return QStringLiteral(" Reports "); }
    /** The reports read their data when launched; showing the tab loads nothing. */
    void show() override {}
    bool visibleToConsultant() const override { return false; }

private:
    ReportsControls& ui;
};

} // namespace fb::reports
