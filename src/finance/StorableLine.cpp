/*
 * Checks a line's figures before it is stored, and builds the texts and totals those checks use.
 * refuseUnlessStorable tests the amounts in order, then the crop's total. It shows one message
 * naming the first figure at fault, then throws db::Abort. describeLine produces the description
 * that message shows. totalWithLine produces the total a caller can hand over as
 * StorableLine::total.
 */
#include "finance/StorableLine.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"

namespace fb::finance {

void refuseUnlessStorable(const db::Connection& connection, const StorableLine& line)
{
    // An empty `what` means nothing is at fault yet.
    QString what;
    for (const LineAmount& amount : line.amounts) {
        // An amount with no value is already beyond money. Otherwise the connection judges it, and
        // a closed connection accepts every amount.
        if (!amount.value || !connection.holdsMoneyExactly(*amount.value)) {
            what = amount.what;
            break;
        }
    }
    // The total is asked for only when every amount passed and a total function is set. A nullopt
    // from it refuses the line.
    if (what.isEmpty() && line.total && !line.total())
        what = line.totalWhat;
    if (what.isEmpty())
        return;
    // For example: The revenue line "Wheat" of 14/03/2009 cannot be saved: its unit price is more
    // than the database can hold, followed by the advice.
    ui::Dialogs::current().message(
        QStringLiteral("The %1 %2 cannot be saved: %3 is more than the database can hold. %4")
            .arg(line.kind, line.description, what, line.advice));
    throw db::Abort();
}

QString describeLine(const db::Dataset& lines, const char* nameField, const char* dateField)
{
    const QString name = lines.fieldByName(QLatin1String(nameField))->asString();
    // The name is quoted when present; an empty name reads "without a name". The date part is
    // appended only when the date field is not null.
    QString text =
        name.isEmpty() ? QStringLiteral("without a name") : QStringLiteral("\"%1\"").arg(name);
    const db::Field* date = lines.fieldByName(QLatin1String(dateField));
    if (!date->isNull())
        text += QStringLiteral(" of ") + date->displayText();
    return text;
}

std::optional<Money> totalWithLine(const db::Dataset& lines, const char* amountField, Money amount,
                                   Money start)
{
    const int column = lines.fieldByName(QLatin1String(amountField))->index();
    // Any MoneyOverflow from an addition gives nullopt for the whole total.
    try {
        Money total = start + amount;
        for (int row = 0; row < lines.recordCount(); ++row) {
            const QVariant stored = lines.valueAt(row, column);
            // The current row's stored value is skipped, because `amount` already stands in for
            // it. Null values add nothing. For example, start 0 with rows 100, 200 (current) and
            // 50, and amount 300, gives 0 + 300 + 100 + 50 = 450.
            if (row != lines.currentIndex() && !stored.isNull())
                total += stored.value<Money>();
        }
        return total;
    } catch (const MoneyOverflow&) {
        return std::nullopt;
    }
}

} // namespace fb::finance
