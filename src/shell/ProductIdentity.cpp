/*
 * Hands the product's fixed names to the platform layer, and picks the updater: a fixed installer
 * path on Windows, otherwise a program beside the running executable.
 */
#include "shell/ProductIdentity.h"

#include "platform/os/SelectionStore.h"
#include "platform/ui/QtDialogs.h"

#include <QCoreApplication>
#include <QDir>

namespace fb::shell {

void ProductIdentity::apply()
{
    const QString title = QString::fromLatin1(Title);
    ui::QtDialogs::setApplicationCaption(title);
    os::SelectionStore::useKey(
        {QString::fromLatin1(Organisation), title, QString::fromLatin1(SettingsSubkey)});
}

QString ProductIdentity::updaterPath(System system)
{
    if (system == System::Windows)
        return QString::fromLatin1(WindowsUpdaterPath);
    // The path is built from the running binary's folder at call time, so a moved installation
    // still finds its updater beside it.
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QString::fromLatin1(UpdaterProgramName));
}

} // namespace fb::shell
