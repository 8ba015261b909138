#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace fb::test {

/** A private temporary folder per test, so that tests can run side by side. */
class TempDir
{
public:
    TempDir()
        : m_dir(QDir::tempPath() + QStringLiteral("/furrowbook-test-XXXXXX"))
    {}
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

} // namespace fb::test
