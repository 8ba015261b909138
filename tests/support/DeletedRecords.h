#pragma once

#include "data/UserDataFolder.h"
#include "shell/DeletedRecordsWindow.h"
#include "shell/MainForm2.h"

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

/** The Deleted Records window as a user meets it, and the records folder behind it. */
namespace fb::test {

/** The record files in the data folder's records folder. */
inline QStringList deletionRecordFiles()
{
    return QDir(data::deletionRecordsFolder()).entryList({QStringLiteral("*.json")}, QDir::Files);
}

/** File, Deleted Records...: the window, opened (or read again) from the menu. */
inline shell::DeletedRecordsWindow* openDeletedRecords(shell::TMainForm2& form)
{
    form.DeletedRecords1->trigger();
    return form.findChild<shell::DeletedRecordsWindow*>();
}

/** The window's lines from the top, each "what/by/rows". */
inline QStringList listedDeletions(shell::TMainForm2& form)
{
    QStringList out;
    const shell::DeletedRecordsWindow* window = openDeletedRecords(form);
    for (int i = 0; window && i < window->ListDeletedRecords->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = window->ListDeletedRecords->topLevelItem(i);
        out << item->text(1) + u'/' + item->text(2) + u'/' + item->text(3);
    }
    return out;
}

/** Chooses a line of the window and clicks Put Back. */
inline void putBackLine(shell::TMainForm2& form, int line)
{
    shell::DeletedRecordsWindow* window = openDeletedRecords(form);
    ASSERT_NE(window, nullptr);
    window->ListDeletedRecords->setCurrentItem(window->ListDeletedRecords->topLevelItem(line));
    QTest::mouseClick(window->BtnPutBack, Qt::LeftButton);
}

} // namespace fb::test
