/*
 * Builds the "Database Login" prompt: the database name as a plain-text label, a user name field
 * and a masked password field, OK and Cancel buttons, and a fixed-size layout. Its answers are
 * read with userName() and password() after exec returns. Each child widget has an object name, so
 * it can be found with findChild. When the dialog is shown it centres itself on its screen and
 * puts focus on the user name field.
 */
#include "platform/ui/LoginDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace fb::ui {

LoginDialog::LoginDialog(const QString& databaseName, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Database Login"));
    setObjectName(QStringLiteral("LoginDialog"));
    setModal(true);

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);

    m_database = new QLabel(databaseName, this);
    m_database->setObjectName(QStringLiteral("LabelDatabase"));
    // Plain text, so that a database name containing markup is shown exactly as written.
    m_database->setTextFormat(Qt::PlainText);
    form->addRow(new QLabel(QStringLiteral("Database:"), this), m_database);

    m_userName = new QLineEdit(this);
    m_userName->setObjectName(QStringLiteral("EditUserName"));
    m_userName->setMaxLength(MaxLength);
    // The '&' together with setBuddy makes Alt+U and Alt+P move focus to the matching field.
    auto* userLabel = new QLabel(QStringLiteral("&User Name:"), this);
    userLabel->setBuddy(m_userName);
    form->addRow(userLabel, m_userName);

    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("EditPassword"));
    m_password->setMaxLength(MaxLength);
    m_password->setEchoMode(QLineEdit::Password);
    auto* passwordLabel = new QLabel(QStringLiteral("&Password:"), this);
    passwordLabel->setBuddy(m_password);
    form->addRow(passwordLabel, m_password);

    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("ButtonOK"));
    // The default button, so that Return in either field accepts the dialog.
    m_ok->setDefault(true);
    m_cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    m_cancel->setObjectName(QStringLiteral("ButtonCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // With the fixed-size constraint, the dialog's size follows its contents and the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setMinimumWidth(300);
    // The tab order runs from the user name to the password, then OK, then Cancel, whatever order
    // the widgets were created in.
    setTabOrder(m_userName, m_password);
    setTabOrder(m_password, m_ok);
    setTabOrder(m_ok, m_cancel);
    m_userName->setFocus();
}

QString LoginDialog::userName() const
{
    return m_userName->text();
}

QString LoginDialog::password() const
{
    return m_password->text();
}

void LoginDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred on the screen, not on the main window, which may still be hidden behind the splash.
    if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        // availableGeometry leaves out areas such as taskbars, so the dialog is centred in the
        // space that is actually usable.
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    // Focus is set again after showing; the call in the constructor was made while the dialog was
    // still hidden.
    m_userName->setFocus();
}

} // namespace fb::ui
