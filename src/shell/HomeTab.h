#pragma once

#include "shell/TabPage.h"

#include <QObject>

class QLabel;

namespace fb::shell {

struct HomeControls
{
    QWidget* TabHome = nullptr;
    QLabel* LabelDemo = nullptr;
};

/** The Home Page: the product's picture and name, and the DEMO label of the trial login. */
class HomeTab : public QObject, public TabPage
{
    Q_OBJECT

public:
    HomeTab(const TabContext& context, HomeControls& controls, QWidget* parent);

    QWidget* page() const override { return ui.TabHome; }
    QString caption() const override { return QStringLiteral(" Home Page "); }
    /** The Home Page loads nothing. */
    void show() override {}

private:
    HomeControls& ui;
};

} // namespace fb::shell
