/*
 * Declares the catalogue's shared display formats, the default width of its text columns, and the
 * helpers that type parameters and add fields to a dataset.
 */
#pragma once

#include <QString>

#include <initializer_list>

namespace fb::db {
class Dataset;
class Field;
} // namespace fb::db

namespace fb::data::catalogue {

// The display formats the catalogue's fields use.
inline const QString Dollars = QStringLiteral("$#,###.00");
// Dollars, DollarsZero and DollarsPlain are the three money formats; each dataset picks one per
// field, and some float fields in the reports use Dollars as well.
inline const QString DollarsZero = QStringLiteral("$#,##0.00");
inline const QString DollarsPlain = QStringLiteral("$0.00");
inline const QString OneDecimal = QStringLiteral("0.0");
inline const QString TwoDecimals = QStringLiteral("0.00");
inline const QString ShortOneDecimal = QStringLiteral("#.0");
inline const QString DayFirst = QStringLiteral("dd/mm/yyyy");

/** The width of the character columns the datasets declare. */
constexpr int NameWidth = 50;

void integerParams(db::Dataset* ds, std::initializer_list<const char*> names);
void textParam(db::Dataset* ds, const QString& name, int size);

db::Field* keyField(db::Dataset* ds, const QString& name);
db::Field* intField(db::Dataset* ds, const QString& name);
db::Field* floatField(db::Dataset* ds, const QString& name, const QString& format = {});
db::Field* moneyField(db::Dataset* ds, const QString& name, const QString& format = {});
db::Field* dateField(db::Dataset* ds, const QString& name, const QString& format = {});
// textField defaults to NameWidth, 50. The price list's ExpName and the version's VersionNo pass
// 10 instead, and text parameters are given NameWidth explicitly.
db::Field* textField(db::Dataset* ds, const QString& name, int size = NameWidth);
db::Field* calcMoney(db::Dataset* ds, const QString& name, const QString& format);
db::Field* calcFloat(db::Dataset* ds, const QString& name, const QString& format);
db::Field* calcText(db::Dataset* ds, const QString& name);

} // namespace fb::data::catalogue
