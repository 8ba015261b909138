#pragma once

#include <QStringList>

#include <optional>

namespace fb::admin {

/**
 * deleted, undelete and backup: the exit code when args is one of them, none otherwise. A
 * refused restore says why on standard error and gives 1.
 */
std::optional<int> runDeletionCommand(const QStringList& args);

} // namespace fb::admin
