#include "platform/ui/DbGridDelegate.h"

#include "platform/db/Field.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbGridColumn.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/PopupWidth.h"

#include <QComboBox>
#include <QLineEdit>

namespace fb::ui {

namespace {

constexpr const char* LoadedProperty = "fbEditorLoaded";

/** A column's pick list: an editable drop-down whose list opens as wide as its widest entry. */
class PickListEditor : public QComboBox
{
public:
    using QComboBox::QComboBox;

    void showPopup() override
    {
        fitPopupToItems(*this);
        QComboBox::showPopup();
    }
};
/** The field's edit mask, on an editor whose bare entries it lays out. */
constexpr const char* MaskProperty = "fbEditMask";

} // namespace

DbGridDelegate::DbGridDelegate(DbGrid* grid)
    : QStyledItemDelegate(grid)
    , m_grid(grid)
{}

QWidget* DbGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    Q_UNUSED(option);
    const DbGridColumn* column = m_grid->columns().value(index.column());
    const db::Field* field = column ? column->field() : nullptr;
    const int maxLength =
        field && field->dataType() == db::FieldType::Text && field->size() > 0 ? field->size() : 0;
    QWidget* editor = nullptr;
    if (column && column->hasDropDown()) {
        auto* combo = new PickListEditor(parent);
        combo->setEditable(true);
        combo->setFrame(false);
        combo->setInsertPolicy(QComboBox::NoInsert);
        // The typed text stays as typed: no completion into a list entry.
        combo->setCompleter(nullptr);
        combo->addItems(column->pickList());
        combo->setMaxVisibleItems(column->dropDownRows());
        if (maxLength > 0)
            combo->lineEdit()->setMaxLength(maxLength);
        editor = combo;
    } else {
        auto* line = new QLineEdit(parent);
        line->setFrame(false);
        if (maxLength > 0)
            line->setMaxLength(maxLength);
        const QVariant alignment = index.data(Qt::TextAlignmentRole);
        if (alignment.isValid())
            line->setAlignment(Qt::Alignment(alignment.toInt()));
        // The cell takes whatever is typed or pasted, so that the field reads it or says why
        // not: an input mask would drop what does not fit without a word. A bare entry of the
        // mask's positions is laid into it when read.
        if (field && !field->editMask().isEmpty())
            line->setProperty(MaskProperty, field->editMask());
        editor = line;
    }
    m_grid->editorCreated(editor, index);
    return editor;
}

void DbGridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    m_grid->cellEditorDestroyed(editor);
    QStyledItemDelegate::destroyEditor(editor, index);
}

void DbGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (editor->property(LoadedProperty).toBool())
        return;
    editor->setProperty(LoadedProperty, true);
    setEditorText(editor, index.data(Qt::EditRole).toString());
}

void DbGridDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const {}

bool DbGridDelegate::eventFilter(QObject*, QEvent*)
{
    return false;
}

QString DbGridDelegate::editorText(const QWidget* editor)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(editor))
        return combo->currentText();
    if (const auto* line = qobject_cast<const QLineEdit*>(editor)) {
        const QVariant mask = line->property(MaskProperty);
        return mask.isValid() ? EditMask(mask.toString()).laidOver(line->text()) : line->text();
    }
    return QString();
}

void DbGridDelegate::setEditorText(QWidget* editor, const QString& text)
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        combo->setEditText(text);
        combo->lineEdit()->selectAll();
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(text);
        line->selectAll();
    }
}

void DbGridDelegate::selectAll(QWidget* editor)
{
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        combo->lineEdit()->selectAll();
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->selectAll();
}

} // namespace fb::ui
