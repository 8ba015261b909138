#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace fb::ui {

/** What the user typed at the "Database Login" prompt. */
struct LoginEntry
{
    QString userName;
    QString password;
};

/**
 * Every modal interaction of the client goes through here, so that tests can answer them from a
 * script and read back what was shown. The application installs the Qt implementation; a test
 * installs a scripted one.
 */
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    /** Plain message: captioned with the application's title, no icon, one OK button. */
    virtual void message(const QString& text) = 0;
    /** Caption "Confirm", question icon, Yes and No, Yes the default, Escape answers No. */
    virtual bool confirm(const QString& text) = 0;
    /** The grid's own row deletion: "Delete record?" with OK and Cancel, OK the default. */
    virtual bool confirmDeleteRecord() = 0;
    /** A message box with its own caption and a warning icon, one OK button. */
    virtual void warning(const QString& caption, const QString& text) = 0;
    /** The default error display for an error no handler caught: its text, OK. */
    virtual void error(const QString& text) = 0;
    /** The "Database Login" prompt; nullopt when the user cancels. */
    virtual std::optional<LoginEntry> login(const QString& databaseName) = 0;

    /** The installed implementation; the Qt one unless something else was installed. */
    static Dialogs& current();
    /** Installs an implementation (not owned); nullptr returns to the Qt one. */
    static void install(Dialogs* dialogs);
    /** Parent window for the real dialogs (the main window once it exists). */
    static void setParentWindow(QWidget* parent);
    static QWidget* parentWindow();
};

} // namespace fb::ui
