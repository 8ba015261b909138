#pragma once

#include <QString>

class QComboBox;
class QPushButton;
class QWidget;

namespace fb::shell {
class TMainForm2;
}

namespace fb::test {

/**
 * Enters records on the crop the selection bar shows, as a user of the window would: an
 * expense line on the Expenses tab, a fertiliser row (with its expense line) on the
 * Fertilizer Diary tab. A test and the second client it starts both post through it, so the
 * statements that compete for the file are the client's own. A missing control throws.
 */
class ClientPoster
{
public:
    explicit ClientPoster(shell::TMainForm2& form);

    /** Chooses business, farm and field down the selection bar; a field's one crop follows. */
    void choose(const QString& business, const QString& farm, const QString& field);
    /** A new line of the category, priced 2.00 for 1 on 1 ha, stored with Submit. */
    void postExpenseLine(const QString& category, const QString& name);
    /**
     * A new fertiliser row: New Entry copies the current (dated) row, the name, rate and price
     * are typed; Enter stores it. Leaves the tab showing, for a test to look at the row.
     */
    void typeFertRow(const QString& name);
    void enterFertRow();
    void postFertRow(const QString& name);

    /** Picks an item of a list through its popup, as a click would. */
    static void pick(QComboBox* list, const QString& text);

private:
    void show(QWidget* page);

    shell::TMainForm2& m_form;
};

} // namespace fb::test
