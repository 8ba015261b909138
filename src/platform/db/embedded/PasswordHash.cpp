/*
 * Makes and checks PBKDF2-SHA256 password hashes. make draws a fresh random salt and derives a
 * 32-byte key, and verify derives again from the stored salt and iteration count and compares the
 * result in constant time.
 */
#include "platform/db/embedded/PasswordHash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace fb::db::embedded {

namespace {

QByteArray derive(const QString& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              iterations, 32);
}

} // namespace

PasswordHash PasswordHash::make(const QString& password, int iterations)
{
    PasswordHash h;
    // Four 32-bit words from the system generator give the 16-byte salt.
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    h.salt = QByteArray(reinterpret_cast<const char*>(words), sizeof words);
    h.iterations = iterations;
    h.hash = derive(password, h.salt, iterations);
    return h;
}

bool PasswordHash::verify(const QString& password) const
{
    // A blank record never matches. This includes a default-made one, which has the default
    // iteration count but no salt.
    if (iterations <= 0 || salt.isEmpty())
        return false;
    const QByteArray candidate = derive(password, salt, iterations);
    // Constant-time comparison: the time taken says nothing about how much matched.
    if (candidate.size() != hash.size())
        return false;
    // Each byte difference is ORed into diff, so the loop runs to the end even after a mismatch.
    // The early size test only reveals the stored length.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < hash.size(); ++i)
        diff |= static_cast<unsigned char>(candidate[i] ^ hash[i]);
    return diff == 0;
}

} // namespace fb::db::embedded
