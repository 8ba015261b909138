/*
 * Stands in for the client's dialogs: while installed, messages, questions and login prompts are
 * recorded and answered from a queue the test filled beforehand. Login prompts take only login
 * answers and other dialogs only the others, each the earliest of its kind, so the two kinds may
 * be queued in any interleaving. A question or login prompt that finds no answer of its kind
 * counts as unexpected and gets false or no entry.
 */
#include "support/ScriptedDialogs.h"

#include <ostream>

namespace fb::test {

// The previous dialogs are saved before this one is installed and put back by the destructor, so
// instances must end in the reverse order of their creation.
ScriptedDialogs::ScriptedDialogs()
    : m_previous(&ui::Dialogs::current())
{
    ui::Dialogs::install(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    ui::Dialogs::install(m_previous);
}

void ScriptedDialogs::answerYes()
{
    m_queue.append({Reply::Yes, {}, {}});
}
void ScriptedDialogs::answerNo()
{
    m_queue.append({Reply::No, {}, {}});
}
void ScriptedDialogs::answerOk()
{
    m_queue.append({Reply::Ok, {}, {}});
}
void ScriptedDialogs::answerCancel()
{
    m_queue.append({Reply::Cancel, {}, {}});
}
void ScriptedDialogs::answerLogin(const QString& userName, const QString& password)
{
    m_queue.append({Reply::Login, userName, password});
}
void ScriptedDialogs::answerLoginCancel()
{
    m_queue.append({Reply::LoginCancel, {}, {}});
}

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const Shown& s : m_shown)
        out.append(s.text);
    return out;
}

QStringList ScriptedDialogs::texts(Kind kind) const
{
    QStringList out;
    for (const Shown& s : m_shown) {
        if (s.kind == kind)
            out.append(s.text);
    }
    return out;
}

int ScriptedDialogs::count(Kind kind) const
{
    return static_cast<int>(texts(kind).size());
}

void ScriptedDialogs::clearShown()
{
    m_shown.clear();
}

void ScriptedDialogs::record(Kind kind, const QString& caption, const QString& text)
{
    m_shown.append({kind, caption, text});
}

qsizetype ScriptedDialogs::nextAnswer(bool forLogin) const
{
    for (qsizetype i = 0; i < m_queue.size(); ++i) {
        const bool isLogin =
            m_queue[i].reply == Reply::Login || m_queue[i].reply == Reply::LoginCancel;
        if (isLogin == forLogin)
            return i;
    }
    return -1;
}

void ScriptedDialogs::informational(Kind kind, const QString& caption, const QString& text)
{
    record(kind, caption, text);
    // An informational dialog needs no answer: it consumes the next non-login answer only when
    // that is Ok, so a queued Yes or No stays for the next question.
    const qsizetype next = nextAnswer(false);
    if (next >= 0 && m_queue[next].reply == Reply::Ok)
        m_queue.removeAt(next);
}

bool ScriptedDialogs::question(Kind kind, const QString& caption, const QString& text)
{
    record(kind, caption, text);
    const qsizetype next = nextAnswer(false);
    if (next < 0) {
        ++m_unexpected;
        return false;
    }
    const Reply reply = m_queue[next].reply;
    m_queue.removeAt(next);
    // Yes and Ok accept; No and Cancel give false. For example, answerNo then answerYes make the
    // first confirm return false and the second true.
    return reply == Reply::Yes || reply == Reply::Ok;
}

void ScriptedDialogs::message(const QString& text)
{
    informational(Kind::Message, QStringLiteral("Furrowbook"), text);
}

bool ScriptedDialogs::confirm(const QString& text)
{
    return question(Kind::Confirm, QStringLiteral("Confirm"), text);
}

bool ScriptedDialogs::confirmDeleteRecord()
{
    return question(Kind::DeleteRecord, QStringLiteral("Confirm"),
                    QStringLiteral("Delete record?"));
}

void ScriptedDialogs::warning(const QString& caption, const QString& text)
{
    informational(Kind::Warning, caption, text);
}

void ScriptedDialogs::error(const QString& text)
{
    informational(Kind::Error, QStringLiteral("Furrowbook"), text);
}

std::optional<ui::LoginEntry> ScriptedDialogs::login(const QString& databaseName)
{
    // The database name is recorded as the prompt's text.
    record(Kind::Login, QStringLiteral("Database Login"), databaseName);
    const qsizetype next = nextAnswer(true);
    if (next < 0) {
        ++m_unexpected;
        return std::nullopt;
    }
    const Answer answer = m_queue.takeAt(next);
    // A LoginCancel is consumed and gives no entry, the same result as an empty queue but without
    // counting as unexpected.
    if (answer.reply == Reply::LoginCancel)
        return std::nullopt;
    return ui::LoginEntry{answer.userName, answer.password};
}

const char* kindName(ScriptedDialogs::Kind kind)
{
    switch (kind) {
    case ScriptedDialogs::Kind::Message:
        return "Message";
    case ScriptedDialogs::Kind::Confirm:
        return "Confirm";
    case ScriptedDialogs::Kind::DeleteRecord:
        return "DeleteRecord";
    case ScriptedDialogs::Kind::Warning:
        return "Warning";
    case ScriptedDialogs::Kind::Error:
        return "Error";
    case ScriptedDialogs::Kind::Login:
        return "Login";
    }
    return "?";
}

// Lets GoogleTest print a Kind by its name in failure messages.
void PrintTo(ScriptedDialogs::Kind kind, std::ostream* os)
{
    *os << kindName(kind);
}

} // namespace fb::test
