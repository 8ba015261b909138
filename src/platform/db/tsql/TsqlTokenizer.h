#pragma once

#include <QList>
#include <QString>

namespace fb::db::tsql {

enum class TokenKind
{
    Whitespace,
    Comment,       ///< -- to the end of the line, or /* */ (which nests in T-SQL)
    Word,          ///< identifier or keyword: SELECT, agr, PaddockId, #temp
    BracketName,   ///< [Farm Summary], "]]" stands for "]"
    QuotedName,    ///< "Farm Summary", '""' stands for '"'
    String,        ///< 'O''Brien''s'
    UnicodeString, ///< N'O''Brien''s'
    Number,        ///< 7, 12.50, .5, 1e3, 0x1F; ends where letters begin
    Variable,      ///< @name, @@IDENTITY
    Placeholder,   ///< ?
    Operator,      ///< = <> != < <= > >= !< !> + - * / % & | ^ ~ ! :
    Punctuation,   ///< ( ) , . ;
    Other,         ///< any other character; no statement form of the client contains one
};

struct Token
{
    TokenKind kind = TokenKind::Other;
    QString text;         ///< exactly as written
    qsizetype offset = 0; ///< position in the tokenized text

    /** Whitespace and comments. */
    bool isTrivia() const { return kind == TokenKind::Whitespace || kind == TokenKind::Comment; }
    bool isName() const
    {
        return kind == TokenKind::Word || kind == TokenKind::BracketName ||
               kind == TokenKind::QuotedName;
    }
    bool isString() const { return kind == TokenKind::String || kind == TokenKind::UnicodeString; }
    /** A word spelled `keyword`, ignoring case; a bracketed [select] is a name, not the keyword. */
    bool isKeyword(QStringView keyword) const;
    bool isPunct(QChar c) const;
    bool isOperator(QStringView op) const { return kind == TokenKind::Operator && text == op; }

    /** A name without its brackets or quotes, escapes undone. */
    QString nameValue() const;
    /** A string literal's content, doubled quotes undone. */
    QString stringValue() const;
};

/** Writes `value` as a T-SQL and SQLite string literal: single quotes, inner quotes doubled. */
QString quoteString(const QString& value);

/**
 * Splits T-SQL text into tokens; concatenating their texts gives back the input. Throws
 * fb::db::DatabaseError on an unterminated string, name or comment.
 */
QList<Token> tokenize(const QString& sql);

} // namespace fb::db::tsql
