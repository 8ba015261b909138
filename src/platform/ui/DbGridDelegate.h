#pragma once

#include <QStyledItemDelegate>

namespace fb::ui {

class DbGrid;

/**
 * Cell editors of a data-aware grid: a line edit (typing through the field's edit mask when it
 * has one), or an editable drop-down for a column with a pick list. The grid does the rest: it
 * reads the editor's text into the field, and it alone handles the editor's keys and focus (the
 * delegate's own handling is switched off).
 */
class DbGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit DbGridDelegate(DbGrid* grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    /** Loads the field's edit text once; later refreshes come from the grid. */
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    /** Nothing: the grid writes the text into the field itself, where it can refuse it. */
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

    static QString editorText(const QWidget* editor);
    static void setEditorText(QWidget* editor, const QString& text);
    static void selectAll(QWidget* editor);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    DbGrid* m_grid;
};

} // namespace fb::ui
