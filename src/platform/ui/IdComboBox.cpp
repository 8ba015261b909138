#include "platform/ui/IdComboBox.h"

#include "platform/ui/PopupWidth.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace fb::ui {

namespace {

/**
 * QComboBox selects an item that matches the typed text when editing finishes (focus leaves or
 * Return is pressed) and reports it as activated, as though the user had picked it. The line
 * edit keeps those moments to itself.
 */
class QuietLineEdit : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    void focusOutEvent(QFocusEvent* event) override
    {
        const QSignalBlocker quiet(this);
        QLineEdit::focusOutEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            const QSignalBlocker quiet(this);
            QLineEdit::keyPressEvent(event);
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
};

} // namespace

IdComboBox::IdComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(true);
    setLineEdit(new QuietLineEdit(this));
    // Inline completion would rewrite what the user types and select items on its own.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    setDuplicatesEnabled(true);
    connect(this, &QComboBox::activated, this, &IdComboBox::onActivated);
    connect(lineEdit(), &QLineEdit::textEdited, this, &IdComboBox::onTextEdited);
}

void IdComboBox::addItemWithId(const QString& text, int id)
{
    // Upper bound: after every item that sorts before or equal to the new text.
    int low = m_sorted ? 0 : count();
    int high = count();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (QString::compare(itemText(mid), text, Qt::CaseInsensitive) <= 0)
            low = mid + 1;
        else
            high = mid;
    }
    const QString shown = currentText();
    const int selected = currentIndex();
    {
        const QSignalBlocker quiet(this);
        insertItem(low, text, id);
    }
    // The first item into an empty box becomes current by itself; undo that.
    const int keep = selected < 0 ? -1 : (low <= selected ? selected + 1 : selected);
    if (currentIndex() != keep || currentText() != shown)
        apply(keep, shown);
}

void IdComboBox::showPopup()
{
    fitPopupToItems(*this);
    QComboBox::showPopup();
}

void IdComboBox::setPickOnly(bool on)
{
    m_pickOnly = on;
    lineEdit()->setReadOnly(on);
    if (on)
        lineEdit()->installEventFilter(this);
    else
        lineEdit()->removeEventFilter(this);
}

bool IdComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (m_pickOnly && watched == lineEdit() && event->type() == QEvent::MouseButtonPress &&
        isEnabled()) {
        showPopup();
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

int IdComboBox::itemId(int index) const
{
    return itemData(index, IdRole).toInt();
}

std::optional<int> IdComboBox::selectedId() const
{
    const int index = currentIndex();
    if (index < 0)
        return std::nullopt;
    return itemId(index);
}

bool IdComboBox::hasSelectedItem() const
{
    return currentIndex() >= 0;
}

void IdComboBox::clearItems()
{
    const QString shown = currentText();
    {
        const QSignalBlocker quiet(this);
        clear();
    }
    apply(-1, shown);
}

void IdComboBox::setTextSilently(const QString& text)
{
    apply(-1, text);
}

void IdComboBox::selectIndexSilently(int index)
{
    if (index < 0 || index >= count())
        apply(-1, currentText());
    else
        apply(index, itemText(index));
}

void IdComboBox::selectByText()
{
    const QString shown = currentText();
    for (int i = 0; i < count(); ++i) {
        if (QString::compare(itemText(i), shown, Qt::CaseInsensitive) == 0) {
            if (currentIndex() != i || shown != itemText(i))
                apply(i, itemText(i));
            return;
        }
    }
    if (hasSelectedItem())
        apply(-1, shown);
}

void IdComboBox::onActivated(int index)
{
    // A pick of the item already current (the popup re-selecting it) still counts as a pick.
    if (index >= 0 && currentText() != itemText(index))
        apply(index, itemText(index));
    Q_EMIT userChanged();
}

void IdComboBox::onTextEdited(const QString& text)
{
    if (hasSelectedItem())
        apply(-1, text, true);
    Q_EMIT userChanged();
}

void IdComboBox::apply(int index, const QString& text, bool keepCaret)
{
    QLineEdit* edit = lineEdit();
    const int caret = edit->cursorPosition();
    const QSignalBlocker quietBox(this);
    const QSignalBlocker quietEdit(edit);
    // For an editable box setCurrentIndex rewrites the text (to empty for -1); set it back after.
    if (currentIndex() != index)
        setCurrentIndex(index);
    if (edit->text() != text)
        edit->setText(text);
    if (keepCaret)
        edit->setCursorPosition(qMin(caret, static_cast<int>(text.size())));
}

} // namespace fb::ui
