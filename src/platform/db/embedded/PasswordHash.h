#pragma once

#include <QByteArray>
#include <QString>

namespace fb::db::embedded {

/** A salted, slow (PBKDF2-SHA256) hash of a login's password, as the embedded file keeps it. */
struct PasswordHash
{
    static constexpr int DefaultIterations = 120000;

    QByteArray salt; ///< random, 16 bytes
    int iterations = DefaultIterations;
    QByteArray hash; ///< 32 bytes

    static PasswordHash make(const QString& password, int iterations = DefaultIterations);
    bool verify(const QString& password) const;
};

} // namespace fb::db::embedded
