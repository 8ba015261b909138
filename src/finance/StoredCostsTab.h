#pragma once

#include "shell/TabPage.h"

#include <QObject>

class QDateTimeEdit;
class QPushButton;

namespace fb::ui {
class IdComboBox;
}

namespace fb::finance {

struct StoredCostsControls
{
    QWidget* TabStoredCosts = nullptr;
    ui::IdComboBox* ComboBoxExpCat = nullptr;
    QPushButton* BitBtnAllCat = nullptr;
    QPushButton* BtnSubmit = nullptr;
    QPushButton* BtnReset = nullptr;
    QDateTimeEdit* DateTimePickerSC = nullptr;
};

/** The Stored Costs tab: a business's price list, one category at a time. */
class StoredCostsTab : public QObject, public shell::TabPage
{
    Q_OBJECT

public:
    StoredCostsTab(const shell::TabContext& context, StoredCostsControls& controls,
                   QWidget* parent);

    QWidget* page() const override { return ui.TabStoredCosts; }
    QString caption() const override { return QStringLiteral(" Stored Costs "); }
    void show() override { TabStoredCostsShow(); }
    void fillLists() override { PopulateCategories(); }
    void selectionLoaded() override;
    void restrictForConsultant() override;

    void TabStoredCostsShow();
    void PopulateCategories();

private:
    shell::TabContext m_context;
    StoredCostsControls& ui;
};

} // namespace fb::finance
