#pragma once

#include "finance/SensitivityTable.h"
#include "platform/report/Chart.h"

#include <QColor>

namespace fb::finance {

/**
 * The table as a chart: the gross margin per hectare against the yield over the table's yields,
 * one line through each price's column of cells, named by the price, and the break-even yield
 * at the recorded price marked.
 */
report::Chart sensitivityChart(const SensitivityTable& table, Money price,
                               Money expensesPerHectare);

/**
 * The shade behind a cell of the table: white at break-even, deeper red for a larger loss and
 * deeper green for a larger profit, as far as the largest margin of the table (furthest); never
 * so deep that black text is hard to read.
 */
QColor sensitivityShade(std::int64_t margin, std::int64_t furthest);

} // namespace fb::finance
