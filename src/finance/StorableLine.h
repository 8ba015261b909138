#pragma once

#include "platform/rtl/Money.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace fb::db {
class Connection;
class Dataset;
} // namespace fb::db

namespace fb::finance {

/** A figure of a line as it would be stored; no value when it is beyond money. */
struct LineAmount
{
    QString what; ///< how the message names it: "its unit price"
    std::optional<Money> value;
};

/** A line about to be stored, as the check before its post sees it. */
struct StorableLine
{
    QString kind;        ///< "revenue line"
    QString description; ///< "\"Wheat\" of 14/03/2009"
    std::vector<LineAmount> amounts;
    QString totalWhat; ///< "the crop's total revenue with it"
    /** The crop's total with this line in it; none beyond money. Asked for last. */
    std::function<std::optional<Money>()> total;
    QString advice; ///< "Please check the unit price, yield and area."
};

/**
 * The rule both line tabs apply before a line is stored: refuses the line (after the message
 * naming it and the first figure at fault) when an amount is beyond money or is one the
 * database's money columns would not keep exactly (the embedded file keeps money as a REAL),
 * or when the crop's total with the line would be beyond money.
 */
void refuseUnlessStorable(const db::Connection& connection, const StorableLine& line);

/** How a message names the dataset's current line: its name (or none) and its date. */
QString describeLine(const db::Dataset& lines, const char* nameField, const char* dateField);

/**
 * `start` plus a money field over the dataset's rows, with `amount` in place of the current
 * row's; none beyond money.
 */
std::optional<Money> totalWithLine(const db::Dataset& lines, const char* amountField, Money amount,
                                   Money start = Money());

} // namespace fb::finance
