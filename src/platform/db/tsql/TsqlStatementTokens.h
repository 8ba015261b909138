#pragma once

#include "platform/db/tsql/TsqlTokenizer.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>

// The translator's view of a statement: its significant tokens and the words that matter.

namespace fb::db::tsql {

/** A significant token with the whitespace written before it (a comment counts as a blank). */
struct Tok
{
    Token token;
    QString lead;
};
using Toks = QList<Tok>;

/** One statement of a batch: its tokens and where it stands in the batch, for messages. */
struct Piece
{
    Toks toks;
    qsizetype begin = 0;
    qsizetype end = 0;
};

/** Throws the DatabaseError that refuses a statement, naming it. */
[[noreturn]] void refuse(const QString& why, const QString& statement);

inline bool isKeyword(const Tok& t, QStringView word)
{
    return t.token.isKeyword(word);
}
inline bool isPunct(const Tok& t, QChar c)
{
    return t.token.isPunct(c);
}
bool isAnyKeyword(const Tok& t, std::initializer_list<QStringView> words);

/** SELECT, INSERT, UPDATE, DELETE or SET: the statements the translator knows. */
bool startsStatement(const Tok& t);
/**
 * The first words of the other T-SQL statements. They start a statement of their own, so that
 * "INSERT ... DROP TABLE t" is refused as DROP rather than sent on glued to the INSERT.
 */
bool startsOtherStatement(const Tok& t);
/** Words that cannot be the name of a statement's target table. */
bool isReserved(const Tok& t);
bool isComparison(const Tok& t);

/** The index of the last part of the dotted name that starts at i ("agr.Spray.SprayId"), or -1. */
qsizetype nameEnd(const Toks& toks, qsizetype i);
/** The lower-case parts of the dotted name from first to last. */
QStringList nameParts(const Toks& toks, qsizetype first, qsizetype last);

} // namespace fb::db::tsql
