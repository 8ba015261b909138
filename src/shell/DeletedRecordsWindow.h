#pragma once

#include "data/DeletionRecords.h"

#include <QDialog>

#include <functional>

class QPushButton;
class QTreeWidget;

namespace fb::shell {

/**
 * File, Deleted Records...: the deletion records of the open database, newest first, one of
 * which can be put back whole. A record put back leaves the list; afterPutBack then runs, so
 * that the selection bar and the tab show the rows again.
 */
class DeletedRecordsWindow : public QDialog
{
    Q_OBJECT

public:
    DeletedRecordsWindow(QWidget* parent, std::function<void()> afterPutBack);

    /** Reads the records folder again. */
    void reload();
    /** Puts back the record of the current line. */
    void BtnPutBackClick();

    QTreeWidget* ListDeletedRecords = nullptr;
    QPushButton* BtnPutBack = nullptr;
    QPushButton* BtnCloseDeleted = nullptr;

    /** One line's text as the list shows it: date, what, by whom, rows. */
    static QStringList lineOf(const data::DeletionSummary& record);

private:
    std::function<void()> m_afterPutBack;
    QList<data::DeletionSummary> m_records;
};

} // namespace fb::shell
