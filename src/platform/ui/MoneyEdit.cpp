/*
 * Provides a right-aligned line edit for a money amount. It shows the value formatted by its
 * picture while not being edited, and the plain general string while it has focus and is editable.
 * The edit is committed when focus leaves or Return is pressed: an accepted entry becomes the
 * value and emits valueEdited only when the value changed, while an unreadable or overflowing
 * entry puts the old value back and shows a message. The m_committing flag keeps the focus changes
 * caused by that message from starting a second commit or rewriting the text.
 */
#include "platform/ui/MoneyEdit.h"

#include "platform/rtl/DisplayFormat.h"
#include "platform/rtl/NumberText.h"
#include "platform/ui/Dialogs.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace fb::ui {

MoneyEdit::MoneyEdit(QWidget* parent)
    : QLineEdit(parent)
    , m_picture(QString::fromLatin1(DefaultPicture))
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    showValue();
}

void MoneyEdit::setValue(Money value)
{
    m_value = value;
    if (!m_hasValue) {
        // The tooltip holds the reason given to setNoValue, so it is cleared only when leaving the
        // no-value state.
        m_hasValue = true;
        setToolTip(QString());
    }
    showValue();
}

void MoneyEdit::setNoValue(const QString& reason)
{
    m_value = Money();
    m_hasValue = false;
    setToolTip(reason);
    showValue();
}

void MoneyEdit::setPicture(const QString& picture)
{
    m_picture = picture;
    showValue();
}

std::optional<Money> MoneyEdit::parseTyped(QStringView text)
{
    // Blank text is accepted as a default-constructed Money rather than rejected.
    if (text.trimmed().isEmpty())
        return Money();
    try {
        return typedMoney(text);
    } catch (const MoneyOverflow&) {
        return std::nullopt;
    }
}

bool MoneyEdit::editing() const
{
    return hasFocus() && !isReadOnly();
}

void MoneyEdit::showValue()
{
    if (!m_hasValue)
        setText(QString());
    else
        setText(editing() ? m_value.toGeneralString() : formatMoney(m_picture, m_value));
}

void MoneyEdit::commit()
{
    if (isReadOnly() || m_committing)
        return;
    m_committing = true;
    const QString typed = text();
    const std::optional<Money> parsed = parseTyped(typed);
    if (parsed) {
        // Committing an entry that equals the stored value still counts as a change when there was
        // no value before.
        const bool changed = *parsed != m_value || !m_hasValue;
        m_value = *parsed;
        if (!m_hasValue) {
            m_hasValue = true;
            setToolTip(QString());
        }
        showValue();
        // The flag is cleared before the signal, so that a slot connected to it can change focus
        // or commit again.
        m_committing = false;
        if (changed)
            Q_EMIT valueEdited(m_value);
        return;
    }
    // Put the old value back before the message, which takes the focus away and back again.
    showValue();
    Dialogs::current().message(QStringLiteral("'%1' is not a valid amount.").arg(typed));
    m_committing = false;
}

void MoneyEdit::focusInEvent(QFocusEvent* event)
{
    // While a commit is running, the message box hands focus back; the text must not be replaced
    // then.
    if (!isReadOnly() && !m_committing)
        setText(m_hasValue ? m_value.toGeneralString() : QString());
    QLineEdit::focusInEvent(event);
}

void MoneyEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // The context menu takes the focus for a moment; the edit is not over.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    commit();
    // This is skipped when this focus-out comes from the message of an ongoing commit; that commit
    // restores the text itself.
    if (!m_committing)
        showValue();
}

void MoneyEdit::keyPressEvent(QKeyEvent* event)
{
    if (!isReadOnly()) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            commit();
            // The base handler still runs afterwards, so returnPressed and editingFinished are
            // still emitted.
            selectAll();
            QLineEdit::keyPressEvent(event);
            return;
        }
        // Escape is consumed only when there is a typed change to undo; otherwise it goes to the
        // base handler, and from there to an enclosing dialog.
        if (event->key() == Qt::Key_Escape && text() != m_value.toGeneralString()) {
            showValue();
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void MoneyEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    // Whether the edit counts as editing depends on read-only, so the shown form (formatted or
    // plain) is switched here.
    if (event->type() == QEvent::ReadOnlyChange)
        showValue();
}

} // namespace fb::ui
