#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

class QWidget;

namespace fb::selection {
class Selection;
}

namespace fb::shell {

/** What the frame hands every tab when it builds it. */
struct TabContext
{
    /** The chosen season, business, farm, field and crop, and its reset signals. */
    selection::Selection& selection;
    /** The names of the show handlers run so far, oldest first (what a reload touched). */
    QStringList& showHandlerRuns;
    /** The product's picture, for the pages that show it. */
    QPixmap picture;

    void noteShown(const char* handler) const { showHandlerRuns.append(QLatin1String(handler)); }
};

/**
 * One tab of the main window. The frame adds its page in the composition root's order, runs its
 * show handler when the page is shown or reloaded, and calls the hooks below at start-up, at a
 * reconnect and when the window goes. A tab owns its controls, handlers and dataset rules; it
 * reaches the rest of the program through its context, the data module and nothing else.
 */
class TabPage
{
public:
    virtual ~TabPage() = default;

    /** The page widget and its caption in the main page control. */
    virtual QWidget* page() const = 0;
    virtual QString caption() const = 0;

    /** The show handler: loads the page for the current selection. */
    virtual void show() = 0;

    /** Binds grids to the data module's data sources and installs the dataset rules. */
    virtual void bind() {}
    /** Removes the dataset rules again (the data module may outlive the tab). */
    virtual void unbind() {}

    /** After connecting (start-up, reconnect): fills lists that come from the database. */
    virtual void fillLists() {}
    /** After the selection lists were filled at start-up or a reconnect. */
    virtual void selectionLoaded() {}

    /** Consultant accounts: whether they see the page at all, and what they may not change. */
    virtual bool visibleToConsultant() const { return true; }
    virtual void restrictForConsultant() {}

protected:
    TabPage() = default;
    TabPage(const TabPage&) = delete;
    TabPage& operator=(const TabPage&) = delete;
};

} // namespace fb::shell
