#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace fb::db {

/**
 * A client-side filter expression: comparisons of a field with a literal ("ExpCatId = 3",
 * "ExpName <> 'Urea'", "SprayId is null"), joined with and / or / not and parentheses.
 * Text compares without regard to letter case, as the server's collation does.
 */
class RowFilter
{
public:
    using FieldLookup = std::function<QVariant(const QString& field)>;

    /** Throws DatabaseError on text that does not parse. */
    explicit RowFilter(const QString& text);
    ~RowFilter();

    /** The field names the expression uses, to check them against a dataset. */
    QStringList fieldNames() const;
    bool matches(const FieldLookup& lookup) const;

    struct Node;

private:
    std::unique_ptr<Node> m_root;
};

/** Orders two field values: nulls first, numbers by value, text ignoring case. */
int compareValues(const QVariant& a, const QVariant& b);

} // namespace fb::db
