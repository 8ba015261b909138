#pragma once

#include "platform/rtl/Money.h"

#include <QDate>
#include <QString>

/**
 * The price list's texts: its writes, built as text and sent one at a time, and its filters.
 * Every value goes through the writers of SqlText: the name quoted with its quotes doubled, the
 * price in general form, the date as 'yyyymmdd', which the server reads alike whatever its date
 * order.
 */
namespace fb::data::storedcosts {

QString insertText(const QString& name, int catId, int busId, Money unitCost, QDate date);
/** Name, price and date only: the row keeps its category and business. */
QString updateText(int storedCostsId, const QString& name, Money unitCost, QDate date);

/** The price list's client-side filters: one category of a business, or all of them. */
QString filterOfCategory(int catId, int busId);
QString filterOfBusiness(int busId);

} // namespace fb::data::storedcosts
