#pragma once

#include <QDateEdit>

namespace fb::ui {

/**
 * A date box that takes a date as the user types it, section by section in the order of its
 * display format ("dd/MM/yyyy": day first), as a date picker does: digits typed into a section
 * replace what it showed, a full section moves on to the next, and a separator typed right
 * after such a move is taken as already done. With the whole text selected, typing starts at
 * the first section. A day the month shown while typing lacks (31, 29 February) is kept once
 * the rest of the date has it. The arrows, the wheel and the calendar work as in any date box.
 */
class DatePicker : public QDateEdit
{
    Q_OBJECT

public:
    explicit DatePicker(const QDate& date, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    /** Selects the section the typing goes into, unless the user is already typing there. */
    void prepareSectionForDigit();
    void restoreTypedDay();
    void forgetTyping();

    /** The section the last digits went into; NoSection when the next digit starts afresh. */
    Section m_typingIn = NoSection;
    /** The last digit filled its section and moved on to the next one. */
    bool m_movedOn = false;
    /** The digits typed into the day section since the typing began. */
    QString m_typedDay;
};

} // namespace fb::ui
