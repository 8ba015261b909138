#pragma once

#include "platform/rtl/Money.h"

#include <QString>
#include <QStringView>

namespace fb {

/**
 * Number pictures: "0" a digit always shown, "#" a digit shown when significant, "," switches
 * on thousands grouping, the first "." is the decimal point, every other character is literal.
 * A negative value gets a leading minus before the whole picture ("-$.50"). An exact half at
 * the shown precision rounds away from zero. An empty picture gives the general form.
 */
QString formatFloat(QStringView picture, double value);
/** The same picture language on an exact money value (no double in between). */
QString formatMoney(QStringView picture, Money value);

} // namespace fb
