#pragma once

#include "setup/SetupControls.h"
#include "shell/TabPage.h"

#include <QObject>

#include <memory>

namespace fb::setup {

class BusinessesTab;
class FarmsTab;
class FieldsTab;
class CropsTab;

/** The Setup tab: businesses, farms, fields and crops, one page each. */
class SetupTab : public QObject, public shell::TabPage
{
    Q_OBJECT

public:
    SetupTab(const shell::TabContext& context, SetupControls& controls, QWidget* parent);
    ~SetupTab() override;

    QWidget* page() const override { return ui.TabSetup; }
    QString caption() const override { return QStringLiteral(" Setup "); }
    /** The inner page's own handler loads the data. */
    void show() override { TabSetupShow(); }
    void bind() override;
    void unbind() override;

    void TabSetupShow();

    BusinessesTab& businesses() const { return *m_businesses; }
    FarmsTab& farms() const { return *m_farms; }
    FieldsTab& fields() const { return *m_fields; }
    CropsTab& crops() const { return *m_crops; }

private:
    QList<shell::TabPage*> pages() const;
    /** Whether the main page control shows the Setup tab right now. */
    bool isCurrentPage() const;

    SetupControls& ui;
    std::unique_ptr<BusinessesTab> m_businesses;
    std::unique_ptr<FarmsTab> m_farms;
    std::unique_ptr<FieldsTab> m_fields;
    std::unique_ptr<CropsTab> m_crops;
};

} // namespace fb::setup
