/*
 * Builds the Setup tab as a tab widget of four pages. Each page is constructed with the shared
 * controls and fills its own members. The tab's show, bind and unbind are forwarded to the pages.
 * Switching inner pages shows the new page only while the Setup tab is the main view's current
 * page, so data is loaded only for a page on view.
 */
#include "setup/SetupTab.h"

#include "platform/ui/ErrorDisplay.h"
#include "setup/BusinessesTab.h"
#include "setup/CropsTab.h"
#include "setup/FarmsTab.h"
#include "setup/FieldsTab.h"

#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace fb::setup {

SetupTab::SetupTab(const shell::TabContext& context, SetupControls& controls, QWidget* parent)
    : QObject()
    , ui(controls)
{
    ui.TabSetup = new QWidget(parent);
    ui.TabSetup->setObjectName(QStringLiteral("TabSetup"));
    ui.PageControlSetup = new QTabWidget(ui.TabSetup);
    ui.PageControlSetup->setObjectName(QStringLiteral("PageControlSetup"));
    ui.PageControlSetup->setDocumentMode(true);
    auto* layout = new QVBoxLayout(ui.TabSetup);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(ui.PageControlSetup);

    QWidget* pagesParent = ui.PageControlSetup;
    m_businesses = std::make_unique<BusinessesTab>(context, ui, pagesParent);
    m_farms = std::make_unique<FarmsTab>(context, ui, pagesParent);
    // Pages are built in hierarchy order, and that order also gives their order as tabs.
    m_fields = std::make_unique<FieldsTab>(context, ui, pagesParent);
    m_crops = std::make_unique<CropsTab>(context, ui, pagesParent);
    for (shell::TabPage* inner : pages())
        ui.PageControlSetup->addTab(inner->page(), inner->caption());
    // Opens on the businesses page, so TabBus must already be set by the pages built above.
    ui.PageControlSetup->setCurrentWidget(ui.TabBus);

    connect(ui.PageControlSetup, &QTabWidget::currentChanged, this, [this](int index) {
        // Adding the first tab already fires currentChanged; this check keeps that switch, and any
        // other made while Setup is hidden, from loading data.
        if (!isCurrentPage())
            return;
        for (shell::TabPage* inner : pages()) {
            // The show is run through runGuarded, as after a failed cascade, so a failing load
            // goes through ErrorDisplay's runGuarded rather than straight out of the signal.
            if (inner->page() == ui.PageControlSetup->widget(index))
                ui::runGuarded([inner] { inner->show(); });
        }
    });
}

SetupTab::~SetupTab() = default;

QList<shell::TabPage*> SetupTab::pages() const
{
    return {m_businesses.get(), m_farms.get(), m_fields.get(), m_crops.get()};
}

bool SetupTab::isCurrentPage() const
{
    // Setup counts as current only when its parent is a stacked widget showing it; with any other
    // parent, the answer is false.
    const auto* stack = qobject_cast<const QStackedWidget*>(ui.TabSetup->parentWidget());
    return stack && stack->currentWidget() == ui.TabSetup;
}

void SetupTab::bind()
{
    for (shell::TabPage* inner : pages())
        inner->bind();
}

void SetupTab::unbind()
{
    for (shell::TabPage* inner : pages())
        inner->unbind();
}

void SetupTab::TabSetupShow()
{
    // Unlike the tab switch above, this show is not guarded, so an error reaches the caller.
    for (shell::TabPage* inner : pages()) {
        if (inner->page() == ui.PageControlSetup->currentWidget())
            inner->show();
    }
}

} // namespace fb::setup
