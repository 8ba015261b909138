/*
 * Shows modal message boxes and the login dialog, all parented to Dialogs::parentWindow(). Every
 * message box goes through run(), which normalises line breaks, keeps plain text, keeps the box
 * above an always-on-top owner and maps the answer back to a standard button. The caption set at
 * start-up lives in a function-local static; until something is set, the application's display
 * name stands in.
 */
#include "platform/ui/QtDialogs.h"

#include "platform/ui/LoginDialog.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QWidget>

namespace fb::ui {

namespace {

/**
 * A dialog of a window that stays on top stays on top too: a window manager may otherwise open it
 * beneath its owner (a start-up window), where nobody sees it.
 */
void keepAboveOwner(QWidget& dialog, const QWidget* owner)
{
    if (owner && owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

QMessageBox::StandardButton run(const QString& caption, const QString& text, QMessageBox::Icon icon,
                                QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton,
                                QMessageBox::StandardButton escapeButton)
{
    // displayText turns CR LF into LF before the label sees the text.
    QMessageBox box(icon, caption, QtDialogs::displayText(text), buttons, Dialogs::parentWindow());
    // Error texts come from servers and users; never let them be read as markup.
    box.setTextFormat(Qt::PlainText);
    // Called after the box exists and before exec, so the flag is set before the window is shown.
    keepAboveOwner(box, Dialogs::parentWindow());
    box.setDefaultButton(defaultButton);
    box.setEscapeButton(escapeButton);
    box.exec();
    // When the box closes without any button being clicked, clickedButton() is null. The escape
    // button's answer is then returned, so confirm reads it as No and confirmDeleteRecord as
    // Cancel.
    QAbstractButton* clicked = box.clickedButton();
    if (!clicked)
        return escapeButton;
    return box.standardButton(clicked);
}

QString caption(const char* text)
{
    return QString::fromLatin1(text);
}

QString& givenApplicationCaption()
{
    // A function-local static is built on first use, so the caption can be set before or after
    // other statics start up.
    static QString given;
    return given;
}

} // namespace

void QtDialogs::setApplicationCaption(const QString& captionText)
{
    givenApplicationCaption() = captionText;
}

QString QtDialogs::applicationCaption()
{
    const QString& given = givenApplicationCaption();
    // An empty caption, whether never set or set to empty, falls back to the display name.
    return given.isEmpty() ? QGuiApplication::applicationDisplayName() : given;
}

QString QtDialogs::displayText(const QString& text)
{
    QString out = text;
    // CR LF must be replaced before lone CR. The other order would turn "a\r\nb" into "a\n\nb";
    // this order turns "a\r\nb\rc" into "a\nb\nc".
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

void QtDialogs::message(const QString& text)
{
    run(applicationCaption(), text, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok,
        QMessageBox::Ok);
}

bool QtDialogs::confirm(const QString& text)
{
    // Yes is the default button and Escape answers No, so only an explicit Yes returns true.
    return run(caption(ConfirmCaption), text, QMessageBox::Question,
               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
               QMessageBox::No) == QMessageBox::Yes;
}

bool QtDialogs::confirmDeleteRecord()
{
    return run(caption(ConfirmCaption), QString::fromLatin1(DeleteRecordText),
               QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok,
               QMessageBox::Cancel) == QMessageBox::Ok;
}

void QtDialogs::warning(const QString& captionText, const QString& text)
{
    run(captionText, text, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok);
}

void QtDialogs::error(const QString& text)
{
    run(applicationCaption(), text, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok,
        QMessageBox::Ok);
}

std::optional<LoginEntry> QtDialogs::login(const QString& databaseName)
{
    LoginDialog dialog(databaseName, parentWindow());
    keepAboveOwner(dialog, parentWindow());
    // Any result but Accepted, including closing the window, means no login.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return LoginEntry{dialog.userName(), dialog.password()};
}

} // namespace fb::ui
