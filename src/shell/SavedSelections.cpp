// The selection of the selection bar, kept per user between runs and across a reconnect.

#include "platform/os/SelectionStore.h"
#include "platform/ui/IdComboBox.h"
#include "shell/MainForm2.h"

namespace fb::shell {

// All six entries are written in one call, the user name among them, so that a later restore can
// tell whose selection it is. The lists' shown texts are stored, not ids.
void TMainForm2::SaveSelections()
{
    os::SelectionStore::writeAll({
        {QStringLiteral("User"), CurrentUserName()},
        {QStringLiteral("Year"), CBSelectSeason->currentText()},
        {QStringLiteral("Bus"), CBSelectBus->currentText()},
        {QStringLiteral("Farm"), CBSelectFarm->currentText()},
        {QStringLiteral("Pad"), CBSelectPaddock->currentText()},
        {QStringLiteral("Crop"), CBSelectCrop->currentText()},
    });
}

// Each reader below fetches one key written by SaveSelections, so its key string must match the
// one used there.
QString TMainForm2::ReadSavedUser()
{
    return os::SelectionStore::read(QStringLiteral("User"));
}

QString TMainForm2::ReadSavedYear()
{
    return os::SelectionStore::read(QStringLiteral("Year"));
}

QString TMainForm2::ReadSavedBus()
{
    return os::SelectionStore::read(QStringLiteral("Bus"));
}

QString TMainForm2::ReadSavedFarm()
{
    return os::SelectionStore::read(QStringLiteral("Farm"));
}

QString TMainForm2::ReadSavedPad()
{
    return os::SelectionStore::read(QStringLiteral("Pad"));
}

QString TMainForm2::ReadSavedCrop()
{
    return os::SelectionStore::read(QStringLiteral("Crop"));
}

void TMainForm2::restoreSavedTexts()
{
    // A selection saved under another login is ignored, and the lists keep what they already show.
    if (ReadSavedUser() != CurrentUserName())
        return;
    CBSelectSeason->setTextSilently(ReadSavedYear());
    CBSelectBus->setTextSilently(ReadSavedBus());
    CBSelectFarm->setTextSilently(ReadSavedFarm());
    CBSelectPaddock->setTextSilently(ReadSavedPad());
    CBSelectCrop->setTextSilently(ReadSavedCrop());
}

} // namespace fb::shell
