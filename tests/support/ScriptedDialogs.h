#pragma once

#include "platform/ui/Dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <iosfwd>

namespace fb::test {

/**
 * Answers the client's dialogs from a script and records every one shown. Installed for its
 * lifetime (the previous implementation comes back on destruction).
 *
 * Two queues: login answers for the login prompt, and Yes / No / Ok / Cancel for the questions
 * (confirm and delete record; Yes and Ok agree, No and Cancel refuse), each taken in order, so a
 * test may queue its login and its answers in either order. A question or login prompt with no
 * answer waiting is unexpected: it is recorded, counted in unexpected() and answered No /
 * Cancel / cancelled login. Messages, warnings and errors need no answer; an answerOk() next in
 * the question queue is taken by them, so scripts can be written in the order the dialogs come.
 */
class ScriptedDialogs : public ui::Dialogs
{
public:
    enum class Kind
    {
        Message,
        Confirm,
        DeleteRecord,
        Warning,
        Error,
        Login
    };

    struct Shown
    {
        Kind kind;
        QString caption;
        QString text;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    void answerYes();
    void answerNo();
    void answerOk();
    void answerCancel();
    void answerLogin(const QString& userName, const QString& password);
    void answerLoginCancel();

    const QList<Shown>& shown() const { return m_shown; }
    QStringList texts() const;
    /** Texts of the dialogs of one kind, in order. */
    QStringList texts(Kind kind) const;
    int count(Kind kind) const;
    int unexpected() const { return m_unexpected; }
    /** Answers queued and not yet used. */
    int pending() const { return static_cast<int>(m_queue.size()); }
    /** Forgets what was shown (the queue stays). */
    void clearShown();

    void message(const QString& text) override;
    bool confirm(const QString& text) override;
    bool confirmDeleteRecord() override;
    void warning(const QString& caption, const QString& text) override;
    void error(const QString& text) override;
    std::optional<ui::LoginEntry> login(const QString& databaseName) override;

private:
    enum class Reply
    {
        Yes,
        No,
        Ok,
        Cancel,
        Login,
        LoginCancel
    };
    struct Answer
    {
        Reply reply;
        QString userName;
        QString password;
    };

    /** Index of the next answer for the login prompt or for the questions; -1 for none. */
    qsizetype nextAnswer(bool forLogin) const;
    void record(Kind kind, const QString& caption, const QString& text);
    void informational(Kind kind, const QString& caption, const QString& text);
    bool question(Kind kind, const QString& caption, const QString& text);

    ui::Dialogs* m_previous;
    QList<Answer> m_queue;
    QList<Shown> m_shown;
    int m_unexpected = 0;
};

const char* kindName(ScriptedDialogs::Kind kind);
void PrintTo(ScriptedDialogs::Kind kind, std::ostream* os);

} // namespace fb::test
