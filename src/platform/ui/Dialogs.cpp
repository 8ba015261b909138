#include "platform/ui/Dialogs.h"

#include "platform/ui/QtDialogs.h"

#include <QPointer>
#include <QWidget>

namespace fb::ui {

namespace {

Dialogs* installed = nullptr;

QPointer<QWidget>& parentSlot()
{
    static QPointer<QWidget> parent;
    return parent;
}

} // namespace

Dialogs& Dialogs::current()
{
    if (installed)
        return *installed;
    static QtDialogs fallback;
    return fallback;
}

void Dialogs::install(Dialogs* dialogs)
{
    installed = dialogs;
}

void Dialogs::setParentWindow(QWidget* parent)
{
    parentSlot() = parent;
}

// A QPointer, so that a main window destroyed first never leaves a dangling parent behind.
QWidget* Dialogs::parentWindow()
{
    return parentSlot().data();
}

} // namespace fb::ui
