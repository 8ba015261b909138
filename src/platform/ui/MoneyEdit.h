#pragma once

#include "platform/rtl/Money.h"

#include <QLineEdit>

#include <optional>

namespace fb::ui {

/**
 * A box for one money amount. It shows the value through a picture ("$#,##0.00" unless told
 * otherwise); while the user edits it, it shows the plain number. What the user typed is taken
 * when focus leaves or Return is pressed; text that is not an amount is refused with a message
 * and the previous value comes back. Read-only, it only shows.
 */
class MoneyEdit : public QLineEdit
{
    Q_OBJECT

public:
    static constexpr const char* DefaultPicture = "$#,##0.00";

    explicit MoneyEdit(QWidget* parent = nullptr);

    /** Sets the value from code; emits nothing. */
    void setValue(Money value);
    Money value() const { return m_value; }
    /**
     * Shows no amount at all (a figure that cannot be computed), the reason as the tooltip;
     * value() reads 0 then. setValue shows an amount again.
     */
    void setNoValue(const QString& reason);
    bool hasValue() const { return m_hasValue; }

    void setPicture(const QString& picture);
    QString picture() const { return m_picture; }

    /** An amount as a user types it, read as every money cell reads it; blank is zero. */
    static std::optional<Money> parseTyped(QStringView text);

Q_SIGNALS:
    /** The user entered a different amount. */
    void valueEdited(fb::Money value);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool editing() const;
    void showValue();
    void commit();

    Money m_value;
    bool m_hasValue = true;
    QString m_picture;
    bool m_committing = false;
};

} // namespace fb::ui
