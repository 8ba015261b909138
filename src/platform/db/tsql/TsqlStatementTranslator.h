#pragma once

#include "platform/db/tsql/TsqlStatementTokens.h"
#include "platform/db/tsql/TsqlTranslator.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace fb::db::tsql {

/**
 * Translates one statement of a batch. SET DATEFORMAT changes the session's date order, which
 * the translator of the batch holds; every other form becomes one SQLite statement or is
 * refused with a message naming the statement.
 *
 * Its parts: TsqlStatementTranslator.cpp (the forms, SET, the checks every form passes),
 * TsqlDateComparisons.cpp (string literals that meet date-time columns),
 * TsqlInsertStatement.cpp, TsqlUpdateStatement.cpp, TsqlDeleteStatement.cpp.
 */
class StatementTranslator
{
public:
    StatementTranslator(const QSet<QString>& dateColumns, DateOrder& order, Piece piece,
                        const QString& batch);

    /** The SQLite statement; none for a SET, which changes only the session. */
    std::optional<SqliteStatement> run();

private:
    /** One table of a DELETE's FROM list. */
    struct TableRef
    {
        qsizetype first = 0;
        qsizetype last = 0;
        qsizetype alias = -1;
    };

    [[noreturn]] void refuse(const QString& why) const;
    qsizetype size() const { return m_t.size(); }

    void applySet();
    void check();
    qsizetype target(qsizetype i, const QString& what) const;

    bool isDateColumn(qsizetype i) const;
    bool dateColumnBefore(qsizetype i) const;
    void convert(qsizetype i);
    void convertComparisons();

    SqliteStatement insert();
    qsizetype readInsertColumns(qsizetype i, QStringList& columns) const;
    void pairValues(qsizetype i, const QStringList& columns);

    SqliteStatement update();

    SqliteStatement remove();
    SqliteStatement joinDelete(qsizetype targetFirst, qsizetype targetLast, qsizetype from);
    qsizetype topLevelWhere(qsizetype from) const;
    QList<TableRef> tableRefs(qsizetype from, qsizetype to) const;
    TableRef deleteTarget(const QList<TableRef>& refs, qsizetype targetFirst,
                          qsizetype targetLast) const;

    const QSet<QString>& m_dates;
    DateOrder& m_order;
    Toks m_t;
    QString m_source;
};

} // namespace fb::db::tsql
