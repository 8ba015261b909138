#pragma once

#include <QString>
#include <QStringList>

namespace fb::db {

/** A command text whose ":Name" parameters have been turned into "?" placeholders. */
struct PositionalText
{
    QString text;      ///< the command with "?" in place of each parameter
    QStringList names; ///< the parameter names in order of appearance
};

/**
 * Finds ":Name" parameters outside string literals, quoted and bracketed names and comments.
 * "::" is not a parameter.
 */
PositionalText toPositional(const QString& commandText);

} // namespace fb::db
