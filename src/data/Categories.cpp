/*
 * Reads every expense category from the shared category dataset into a list of name and id pairs.
 * The dataset is opened only when it is closed or a fresh run is asked for.
 */
#include "data/Categories.h"

#include "data/MainDataModule.h"
#include "platform/db/Field.h"

namespace fb::data {

QList<Category> expenseCategories(TMainDataModule& dm, bool reopen)
{
    db::Dataset& categories = *dm.ADODataSetGetCat;
    if (reopen)
        categories.close();
    if (!categories.isActive())
        categories.open();
    db::Field* name = categories.fieldByName(QStringLiteral("ExpCatName"));
    db::Field* id = categories.fieldByName(QStringLiteral("ExpCatID"));
    QList<Category> all;
    for (categories.first(); !categories.eof(); categories.next())
        all.append({name->asString(), id->asInteger()});
    return all;
}

} // namespace fb::data
