/*
 * Short helpers that give a dataset's parameters their types and add its declared and calculated
 * fields, each with one fixed field type. The field adders return the new field, so a caller can
 * set its label, width or read-only flag in the same statement. Those that take a format pass it
 * through withFormat.
 */
#include "data/catalogue/CatalogueFields.h"

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/FieldType.h"

namespace fb::data::catalogue {

using db::Dataset;
using db::Field;
using db::FieldType;

namespace {

// An empty format leaves the display format as the dataset made it, and empty is the header's
// default for the optional format arguments. The field is returned unchanged so calls can be
// chained.
Field* withFormat(Field* field, const QString& format)
{
    if (!format.isEmpty())
        field->setDisplayFormat(format);
    return field;
}

} // namespace

void integerParams(Dataset* ds, std::initializer_list<const char*> names)
{
    // Each name is converted from Latin-1 and looked up as given, so its spelling and case follow
    // the dataset's own text, as with CatID in one dataset and CatId in another.
    for (const char* name : names)
        ds->parameters().byName(QString::fromLatin1(name)).type = FieldType::Integer;
}

void textParam(Dataset* ds, const QString& name, int size)
{
    db::Parameter& p = ds->parameters().byName(name);
    p.type = FieldType::Text;
    p.size = size;
}

Field* keyField(Dataset* ds, const QString& name)
{
    return ds->addField(name, FieldType::AutoInc);
}

Field* intField(Dataset* ds, const QString& name)
{
    return ds->addField(name, FieldType::Integer);
}

Field* floatField(Dataset* ds, const QString& name, const QString& format)
{
    return withFormat(ds->addField(name, FieldType::Float), format);
}

Field* moneyField(Dataset* ds, const QString& name, const QString& format)
{
    return withFormat(ds->addField(name, FieldType::Money), format);
}

Field* dateField(Dataset* ds, const QString& name, const QString& format)
{
    return withFormat(ds->addField(name, FieldType::DateTime), format);
}

Field* textField(Dataset* ds, const QString& name, int size)
{
    return ds->addField(name, FieldType::Text, size);
}

Field* calcMoney(Dataset* ds, const QString& name, const QString& format)
{
    return withFormat(ds->addCalculatedField(name, FieldType::Money), format);
}

Field* calcFloat(Dataset* ds, const QString& name, const QString& format)
{
    return withFormat(ds->addCalculatedField(name, FieldType::Float), format);
}

Field* calcText(Dataset* ds, const QString& name)
{
    return ds->addCalculatedField(name, FieldType::Text);
}

} // namespace fb::data::catalogue
