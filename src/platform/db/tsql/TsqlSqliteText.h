#pragma once

#include "platform/db/tsql/TsqlStatementTokens.h"

#include <QString>

// Writing translated tokens back out as SQLite text.

namespace fb::db::tsql {

/** One token as SQLite spells it: N'..' is '..', 0x1F is X'1F', !< is >=. */
QString sqliteText(const Token& t);
/** Rebuilds tokens [from, to) as written, keeping a blank between glued words ("7WHERE"). */
void appendText(QString& out, const Toks& toks, qsizetype from, qsizetype to, bool keepFirstLead);
QString textOf(const Toks& toks, qsizetype from, qsizetype to);
/** The "?" placeholders among the tokens. */
int placeholders(const Toks& toks);

} // namespace fb::db::tsql
