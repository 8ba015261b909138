#pragma once

#include <QList>
#include <QString>

namespace fb::data {

class TMainDataModule;

struct Category
{
    QString name;
    int id = 0;
};

/**
 * The expense categories in the order the category query gives them. The query runs when its
 * dataset is closed; reopen says to run it afresh in any case.
 */
QList<Category> expenseCategories(TMainDataModule& dm, bool reopen);

} // namespace fb::data
