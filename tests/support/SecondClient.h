#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace fb::test {

/**
 * The second client (tests/programs/SecondClient.cpp), started beside the test on the same
 * database file. Header-only: the program's path is known to the test executables.
 */
class SecondClient
{
public:
    explicit SecondClient(const QStringList& args)
    {
        m_process.start(QStringLiteral(FURROWBOOK_SECOND_CLIENT), args);
    }
    ~SecondClient()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.closeWriteChannel();
            if (!m_process.waitForFinished(60000))
                m_process.kill();
            m_process.waitForFinished();
        }
    }
    SecondClient(const SecondClient&) = delete;
    SecondClient& operator=(const SecondClient&) = delete;

    /** Waits until the program prints the line; false when it ended first. */
    bool waitForLine(const QString& line)
    {
        for (;;) {
            while (m_process.canReadLine()) {
                const QString got = QString::fromUtf8(m_process.readLine()).trimmed();
                if (got == line)
                    return true;
                m_output << got;
            }
            if (m_process.state() == QProcess::NotRunning || !m_process.waitForReadyRead(120000))
                return false;
        }
    }
    /** Ends its standard input (a holding client lets go) and waits for its end. */
    int finish()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished(120000);
        m_output << QString::fromUtf8(m_process.readAllStandardOutput()).split(u'\n');
        m_errors = QString::fromUtf8(m_process.readAllStandardError());
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }
    QString errors() const { return m_errors; }

private:
    QProcess m_process;
    QStringList m_output;
    QString m_errors;
};

} // namespace fb::test
