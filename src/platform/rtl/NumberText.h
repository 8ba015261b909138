#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace fb {

/** General float text: up to 15 significant digits, no trailing zeros, no grouping, point. */
QString floatToStr(double value);
/** Reads a plain decimal number with a point ("12.5", "-3", "1e3"); nullopt when it is not one. */
std::optional<double> strToFloat(QStringView text);

} // namespace fb
