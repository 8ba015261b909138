#include "platform/db/tsql/TsqlTranslator.h"

#include "platform/db/tsql/TsqlBatchSplitter.h"
#include "platform/db/tsql/TsqlStatementTranslator.h"
#include "platform/db/tsql/TsqlTokenizer.h"

namespace fb::db::tsql {

TsqlTranslator::TsqlTranslator(SchemaFacts facts)
{
    for (const QString& c : facts.dateTimeColumns)
        m_facts.dateTimeColumns.insert(c.toLower());
}

QList<SqliteStatement> TsqlTranslator::translate(const QString& batch)
{
    // A batch that fails leaves the session as it found it, so that a diary query refused
    // half-way does not keep the connection reading dates day first.
    const DateOrder before = m_order;
    try {
        QList<SqliteStatement> out;
        for (Piece& piece : BatchSplitter().run(tokenize(batch))) {
            if (auto s =
                    StatementTranslator(m_facts.dateTimeColumns, m_order, std::move(piece), batch)
                        .run())
                out.append(std::move(*s));
        }
        return out;
    } catch (...) {
        m_order = before;
        throw;
    }
}

} // namespace fb::db::tsql
