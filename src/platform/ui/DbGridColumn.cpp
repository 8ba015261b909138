/*
 * Holds one grid column's settings. Each setter stores or clamps its value and then calls
 * changed(), which tells the owning grid to refresh. Shown values fall back in order: the title
 * goes from the set title to the field's display label to the field name, and the width from the
 * set width to one derived from the field to DefaultWidth. The field is looked up by name on every
 * call, so the column follows whatever dataset the grid has bound.
 */
#include "platform/ui/DbGridColumn.h"

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/DbGrid.h"

#include <QFontMetrics>

#include <algorithm>

namespace fb::ui {

DbGridColumn::DbGridColumn(DbGrid* grid, QString fieldName)
    : m_grid(grid)
    , m_fieldName(std::move(fieldName))
{}

db::Field* DbGridColumn::field() const
{
    const db::Dataset* dataset = m_grid ? m_grid->dataset() : nullptr;
    return dataset ? dataset->findField(m_fieldName) : nullptr;
}

int DbGridColumn::index() const
{
    // indexOf takes a non-const pointer, hence the const_cast; a column without a grid reports -1.
    return m_grid ? int(m_grid->columns().indexOf(const_cast<DbGridColumn*>(this))) : -1;
}

void DbGridColumn::setTitle(const QString& title)
{
    m_title = title;
    changed();
}

QString DbGridColumn::shownTitle() const
{
    if (!m_title.isEmpty())
        return m_title;
    if (const db::Field* f = field())
        return f->displayLabel();
    return m_fieldName;
}

void DbGridColumn::setWidth(int pixels)
{
    m_width = std::max(0, pixels);
    changed();
}

int DbGridColumn::shownWidth() const
{
    if (m_width > 0)
        return m_width;
    const db::Field* f = field();
    if (f && f->displayWidth() > 0 && m_grid) {
        const QFontMetrics metrics(m_grid->font());
        // Example: a display width of 10 characters with an average char width of 7 gives 10 * 7 +
        // 8 = 78 pixels.
        return f->displayWidth() * metrics.averageCharWidth() + 8;
    }
    return DefaultWidth;
}

void DbGridColumn::setVisible(bool on)
{
    m_visible = on;
    changed();
}

void DbGridColumn::setReadOnly(bool on)
{
    m_readOnly = on;
    changed();
}

void DbGridColumn::setPickList(const QStringList& items)
{
    m_pickList = items;
    changed();
}

void DbGridColumn::setDropDownRows(int rows)
{
    m_dropDownRows = std::max(1, rows);
    changed();
}

void DbGridColumn::setButtonStyle(ButtonStyle style)
{
    m_buttonStyle = style;
    changed();
}

void DbGridColumn::setColor(const QColor& color)
{
    m_color = color;
    changed();
}

void DbGridColumn::changed()
{
    if (m_grid)
        m_grid->columnChanged(this);
}

} // namespace fb::ui
