#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

namespace fb::db {
class Field;
}

namespace fb::ui {

class DbGrid;

/**
 * One column of a data-aware grid: the field it shows (found by name on the bound dataset),
 * its title, width, visibility and editing options. Changes show at once.
 */
class DbGridColumn
{
public:
    /** Auto: a column with a pick list gets a drop-down button while its cell is edited. */
    enum class ButtonStyle
    {
        Auto,
        None,
    };

    static constexpr int DefaultDropDownRows = 7;
    static constexpr int DefaultWidth = 64;

    DbGridColumn(DbGrid* grid, QString fieldName);
    DbGridColumn(const DbGridColumn&) = delete;
    DbGridColumn& operator=(const DbGridColumn&) = delete;

    DbGrid* grid() const { return m_grid; }
    QString fieldName() const { return m_fieldName; }
    /** The field on the grid's dataset; nullptr when unbound or the dataset has no such field. */
    db::Field* field() const;
    /** Position among the grid's columns. */
    int index() const;

    /** The title as set; an empty one shows the field's display label. */
    QString title() const { return m_title; }
    void setTitle(const QString& title);
    /** The title the grid shows. */
    QString shownTitle() const;

    /** Width in pixels; 0 means the default (the field's display width, or 64). */
    int width() const { return m_width; }
    void setWidth(int pixels);
    int shownWidth() const;

    bool isVisible() const { return m_visible; }
    void setVisible(bool on);

    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool on);

    /** Choices offered while the cell is edited; any other text may still be typed. */
    QStringList pickList() const { return m_pickList; }
    void setPickList(const QStringList& items);
    int dropDownRows() const { return m_dropDownRows; }
    void setDropDownRows(int rows);
    ButtonStyle buttonStyle() const { return m_buttonStyle; }
    void setButtonStyle(ButtonStyle style);
    bool hasDropDown() const { return m_buttonStyle == ButtonStyle::Auto && !m_pickList.isEmpty(); }

    /** Background of the column's cells (the highlight colour); invalid for the default. */
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

private:
    friend class DbGrid;
    void changed();

    DbGrid* m_grid;
    QString m_fieldName;
    QString m_title;
    int m_width = 0;
    bool m_visible = true;
    bool m_readOnly = false;
    QStringList m_pickList;
    int m_dropDownRows = DefaultDropDownRows;
    ButtonStyle m_buttonStyle = ButtonStyle::Auto;
    QColor m_color;
};

} // namespace fb::ui
