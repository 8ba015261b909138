/*
 * Builds the Deleted Records dialog and keeps m_records in the same order as the tree's top-level
 * lines, so that a line's index is also its record's index. reload reads the records again for the
 * open database and selects the first line. BtnPutBackClick restores the current one, removes its
 * line and its record at the same index, and then runs the afterPutBack callback given at
 * construction. Put Back is enabled only while a line is current.
 */
#include "shell/DeletedRecordsWindow.h"

#include "data/MainDataModule.h"
#include "data/UserDataFolder.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorDisplay.h"
#include "platform/ui/WaitCursor.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace fb::shell {

DeletedRecordsWindow::DeletedRecordsWindow(QWidget* parent, std::function<void()> afterPutBack)
    : QDialog(parent)
    , m_afterPutBack(std::move(afterPutBack))
{
    // DeletedRecords1Click finds an open window by this exact name, so changing it would lead to a
    // second window being built.
    setObjectName(QStringLiteral("DeletedRecordsWindow"));
    setWindowTitle(QStringLiteral("Deleted Records"));
    resize(640, 360);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(
        QStringLiteral("Records deleted from this database in the last 90 days. Put Back "
                       "restores one whole, with every row that went with it."),
        this);
    heading->setWordWrap(true);
    layout->addWidget(heading);

    ListDeletedRecords = new QTreeWidget(this);
    ListDeletedRecords->setObjectName(QStringLiteral("ListDeletedRecords"));
    ListDeletedRecords->setHeaderLabels({QStringLiteral("Deleted"), QStringLiteral("What"),
                                         QStringLiteral("By"), QStringLiteral("Rows")});
    // The records form a flat list, so no expand decoration is needed.
    ListDeletedRecords->setRootIsDecorated(false);
    ListDeletedRecords->setAllColumnsShowFocus(true);
    ListDeletedRecords->header()->setStretchLastSection(false);
    // The "What" column takes the spare width, and the date column is fixed at 150 pixels.
    ListDeletedRecords->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    ListDeletedRecords->setColumnWidth(0, 150);
    layout->addWidget(ListDeletedRecords, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BtnPutBack = new QPushButton(QStringLiteral("Put Back"), this);
    BtnPutBack->setObjectName(QStringLiteral("BtnPutBack"));
    BtnCloseDeleted = new QPushButton(QStringLiteral("Close"), this);
    BtnCloseDeleted->setObjectName(QStringLiteral("BtnCloseDeleted"));
    buttons->addWidget(BtnPutBack);
    buttons->addWidget(BtnCloseDeleted);
    layout->addLayout(buttons);

    // runGuarded sends any error the put-back raises, other than the refusal it handles itself, to
    // the error display, instead of letting it escape the slot.
    connect(BtnPutBack, &QPushButton::clicked, this,
            [this] { ui::runGuarded([this] { BtnPutBackClick(); }); });
    connect(BtnCloseDeleted, &QPushButton::clicked, this, &QDialog::accept);
    // Put Back follows the current line, so it is disabled when the current line is lost.
    connect(ListDeletedRecords, &QTreeWidget::currentItemChanged, this,
            [this] { BtnPutBack->setEnabled(ListDeletedRecords->currentItem() != nullptr); });
    // The list is filled once when the window is built; later calls come from
    // DeletedRecords1Click.
    reload();
}

QStringList DeletedRecordsWindow::lineOf(const data::DeletionSummary& record)
{
    const db::DeletionHeader& h = record.header;
    // With an empty name the line shows just the level, for example "Paddock"; otherwise it shows
    // "Paddock: North".
    const QString what = h.name.isEmpty() ? h.level : h.level + QStringLiteral(": ") + h.name;
    // The columns are the date with seconds, what was deleted, who deleted it, and the row count,
    // in the order of the header labels.
    return {h.when.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), what, h.by,
            QString::number(record.rows)};
}

void DeletedRecordsWindow::reload()
{
    // The records are read from the records folder for the open database's name, replacing the
    // previous list.
    m_records = data::listDeletionRecords(data::deletionRecordsFolder(),
                                          data::MainDataModule->DatabaseName());
    ListDeletedRecords->clear();
    for (const data::DeletionSummary& record : m_records) {
        auto* item = new QTreeWidgetItem(ListDeletedRecords, lineOf(record));
        // Column 3 is the row count, aligned right like a number.
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
    // The first line is made current so that Put Back works without a click; with no records, Put
    // Back stays disabled.
    if (!m_records.isEmpty())
        ListDeletedRecords->setCurrentItem(ListDeletedRecords->topLevelItem(0));
    BtnPutBack->setEnabled(!m_records.isEmpty());
}

void DeletedRecordsWindow::BtnPutBackClick()
{
    // indexOfTopLevelItem returns -1 when there is no current line, which the range check turns
    // into the message.
    const int index = ListDeletedRecords->indexOfTopLevelItem(ListDeletedRecords->currentItem());
    if (index < 0 || index >= m_records.size()) {
        ui::Dialogs::current().message(QStringLiteral("Please select a deleted record."));
        return;
    }
    // The record is copied, because removeAt below drops it from the list while the final message
    // still uses it.
    const data::DeletionSummary record = m_records[index];
    try {
        const ui::WaitCursor hourglass;
        data::TMainDataModule& dm = *data::MainDataModule;
        // A RestoreRefused leaves the list and the records untouched and only reports its reason;
        // any other exception passes to runGuarded.
        data::putBackDeletionRecord(*dm.FurrowbookConnection, record.path, dm.DatabaseName());
    } catch (const db::RestoreRefused& refused) {
        ui::Dialogs::current().message(QStringLiteral("This record cannot be put back: ") +
                                       refused.reason() +
                                       QStringLiteral("\r\nNothing was changed."));
        return;
    }
    // The line and the record are removed at the same index, which keeps the list and m_records
    // aligned.
    delete ListDeletedRecords->takeTopLevelItem(index);
    m_records.removeAt(index);
    BtnPutBack->setEnabled(!m_records.isEmpty());
    // The callback runs before the message box, so the main window has already reloaded when the
    // user reads it.
    if (m_afterPutBack)
        m_afterPutBack();
    // Element 1 of lineOf is the "What" text, for example "Put back: Paddock: North (12 rows)."
    ui::Dialogs::current().message(QStringLiteral("Put back: ") + lineOf(record)[1] +
                                   QStringLiteral(" (%1 rows).").arg(record.rows));
}

} // namespace fb::shell
