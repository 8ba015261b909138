#pragma once

#include "platform/db/tsql/TsqlStatementTokens.h"

#include <QList>

namespace fb::db::tsql {

/**
 * T-SQL needs no ";" between statements: a top-level SELECT, INSERT, UPDATE, DELETE or SET
 * starts the next one, unless it belongs to the current one (INSERT ... SELECT, UNION SELECT,
 * the SET of an UPDATE).
 */
class BatchSplitter
{
public:
    /** The statements of a tokenized batch; one splitter splits one batch. */
    QList<Piece> run(const QList<Token>& tokens);

private:
    bool continues(const Tok& t) const;
    void add(Tok t);
    void finish();

    QList<Piece> m_out;
    Piece m_cur;
    int m_depth = 0;
    bool m_sawValues = false;
    bool m_sawSelect = false;
    bool m_sawSet = false;
};

} // namespace fb::db::tsql
