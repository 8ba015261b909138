#include "platform/ui/DatePicker.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace fb::ui {

namespace {

bool isPlainText(const QKeyEvent* event)
{
    return event->text().size() == 1 &&
           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

bool isSeparator(QChar c)
{
    return c == u'/' || c == u'.' || c == u'-';
}

} // namespace

DatePicker::DatePicker(const QDate& date, QWidget* parent)
    : QDateEdit(date, parent)
{
    // A click on the text goes to the line edit, not to the box.
    lineEdit()->installEventFilter(this);
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress)
        forgetTyping();
    return QDateEdit::eventFilter(watched, event);
}

void DatePicker::prepareSectionForDigit()
{
    QLineEdit* line = lineEdit();
    const QString selected = line->selectedText();
    if (!selected.isEmpty() && selected != sectionText(currentSection())) {
        // More than one section selected (all of it, say): a date typed over it starts with
        // the section where the selection starts. (Left alone, the box refuses the digit.)
        line->setCursorPosition(line->selectionStart());
        setSelectedSection(currentSection());
    } else if (selected.isEmpty() && m_typingIn != currentSection()) {
        // The caret sits in a section the user has not typed into yet: the digits replace it,
        // instead of being refused for making the section too long.
        setSelectedSection(currentSection());
    }
}

void DatePicker::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        // Mending the section by hand: the next digits go on from what is left.
        QDateEdit::keyPressEvent(event);
        m_typingIn = currentSection();
        m_movedOn = false;
        return;
    }
    if (!isPlainText(event)) {
        forgetTyping();
        QDateEdit::keyPressEvent(event);
        return;
    }
    const QChar typed = event->text().at(0);
    if (typed.isDigit()) {
        prepareSectionForDigit();
        const Section before = currentSection();
        const bool startsSection = m_typingIn != before;
        const QString textBefore = text();
        const QDate dateBefore = date();
        QDateEdit::keyPressEvent(event);
        if (before == DaySection && text() != textBefore)
            m_typedDay = (startsSection ? QString() : m_typedDay) + typed;
        m_movedOn = currentSection() != before;
        m_typingIn = m_movedOn ? NoSection : currentSection();
        const bool lastSectionDone =
            currentSectionIndex() == sectionCount() - 1 && date() != dateBefore;
        if (m_movedOn || lastSectionDone)
            restoreTypedDay();
        return;
    }
    if (isSeparator(typed)) {
        // After a full section the box has moved on by itself: this separator is that move.
        if (!m_movedOn)
            QDateEdit::keyPressEvent(event);
        else
            event->accept();
        m_typingIn = NoSection;
        m_movedOn = false;
        return;
    }
    forgetTyping();
    QDateEdit::keyPressEvent(event);
}

void DatePicker::focusInEvent(QFocusEvent* event)
{
    forgetTyping();
    QDateEdit::focusInEvent(event);
}

void DatePicker::restoreTypedDay()
{
    // A day the month shown at the time lacked (31 while it showed April, 29 in February of a
    // year that is still to be typed) was cut to the month's last; it comes back as soon as the
    // rest of the date allows it.
    if (m_typedDay.isEmpty() || currentSection() == DaySection)
        return;
    const QDate shown = date();
    const QDate typed(shown.year(), shown.month(), m_typedDay.toInt());
    if (typed.isValid() && typed != shown && typed >= minimumDate() && typed <= maximumDate())
        setDate(typed);
}

void DatePicker::forgetTyping()
{
    m_typingIn = NoSection;
    m_movedOn = false;
    m_typedDay.clear();
}

} // namespace fb::ui
