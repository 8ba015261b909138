// File, Deleted Records... and File, Back Up Database...: what the menu keeps of the user's work.

#include "data/MainDataModule.h"
#include "platform/db/embedded/EmbeddedBackup.h"
#include "platform/preview/ReportFileDialog.h"
#include "platform/rtl/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"
#include "shell/DeletedRecordsWindow.h"
#include "shell/MainForm2.h"

#include <QDir>
#include <QFileInfo>

namespace fb::shell {

void TMainForm2::DeletedRecords1Click()
{
    // One window at a time; it reads the folder again each time it is asked for.
    auto* window = findChild<DeletedRecordsWindow*>(QStringLiteral("DeletedRecordsWindow"));
    if (!window) {
        // WA_DeleteOnClose frees the window when it closes, so the next click builds a new one.
        // findChild finds an open window only by the object name that the window's constructor
        // sets.
        window = new DeletedRecordsWindow(this, [this] { ReloadAfterPutBack(); });
        window->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        // An existing window is refreshed rather than duplicated, because records may have been
        // added since it was built.
        window->reload();
    }
    // QDialog::open shows the window modal to this form and returns at once.
    window->open();
}

void TMainForm2::ReloadAfterPutBack()
{
    const ui::WaitCursor hourglass;
    // The current choice is saved first, because ReloadSelections restores the lists from the
    // saved texts; without this save, the lists would fall back to the choice saved earlier.
    SaveSelections();
    ReloadSelections();
    RefreshActiveTab();
}

void TMainForm2::BackUpDatabase1Click()
{
    data::TMainDataModule& dm = *data::MainDataModule;
    const QString file = dm.EmbeddedFile();
    // An empty name means the connection is not to a file on this computer, so there is nothing to
    // copy.
    if (file.isEmpty()) {
        ui::Dialogs::current().message(
            QStringLiteral("Only a database file on this computer can be backed up here."));
        return;
    }
    // For an open file C:/data/farm.db, completeBaseName gives "farm", and the proposal is "farm-"
    // plus today as yyyy-MM-dd plus ".db".
    const QString proposed = QFileInfo(file).completeBaseName() + u'-' +
                             Clock::today().toString(QStringLiteral("yyyy-MM-dd")) +
                             QStringLiteral(".db");
    const QString target = report::ReportFileDialog::getSaveFileName(
        this, QStringLiteral("Back Up Database"), proposed,
        QStringLiteral("Furrowbook database (*.db)"), nullptr);
    if (target.isEmpty())
        return;
    // Absolute paths are compared, so a relative or differently written name for the open file is
    // still refused.
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(file).absoluteFilePath()) {
        ui::Dialogs::current().message(
            QStringLiteral("Please choose another file than the open database."));
        return;
    }
    {
        // The wait cursor's scope closes before the message, so the hourglass is gone while the
        // box is shown.
        const ui::WaitCursor hourglass;
        db::embedded::backUpDatabaseFile(file, target);
    }
    ui::Dialogs::current().message(QStringLiteral("The database was backed up to ") +
                                   QDir::toNativeSeparators(target));
}

} // namespace fb::shell
