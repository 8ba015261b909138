#pragma once

#include "platform/db/FieldType.h"
#include "platform/rtl/Money.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace fb::db {

class Dataset;

/**
 * One field of a dataset: a declared or discovered column, or a calculated value. Values are
 * read and written on the dataset's current record; writing needs the dataset in edit or
 * insert state (or, for calculated fields, inside the calculate rule).
 */
class Field
{
public:
    Field(Dataset* dataset, QString name, FieldType type, int size = 0, bool calculated = false);

    QString fieldName() const { return m_name; }
    FieldType dataType() const { return m_type; }
    int size() const { return m_size; }
    /** Characters a text field keeps; a wider value is cut to it when it enters the field. */
    void setSize(int characters) { m_size = characters; }
    bool isCalculated() const { return m_calculated; }
    Dataset* dataset() const { return m_dataset; }
    int index() const { return m_index; }

    QString displayLabel() const { return m_label.isEmpty() ? m_name : m_label; }
    void setDisplayLabel(const QString& label) { m_label = label; }
    /** Number or date picture used by displayText(); empty for the general form. */
    QString displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString& picture) { m_displayFormat = picture; }
    QString editMask() const { return m_editMask; }
    void setEditMask(const QString& mask) { m_editMask = mask; }
    /**
     * Dates: the picture the edit text is shown in and read in the order of (a mask with a
     * two-digit year wants "dd/mm/yy"); empty for the short date format.
     */
    QString editFormat() const { return m_editFormat; }
    void setEditFormat(const QString& picture) { m_editFormat = picture; }
    int displayWidth() const { return m_displayWidth; }
    void setDisplayWidth(int characters) { m_displayWidth = characters; }
    bool isRequired() const { return m_required; }
    void setRequired(bool on) { m_required = on; }
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool on) { m_readOnly = on; }

    QVariant value() const;
    /** Converts to the field's type; a value that does not convert raises ConversionError. */
    void setValue(const QVariant& value);
    bool isNull() const;
    void clear();

    qint32 asInteger() const; ///< null reads 0
    double asFloat() const;   ///< null reads 0
    Money asMoney() const;    ///< null reads 0
    QString asString() const; ///< general form; null reads ""
    QDateTime asDateTime() const;
    void setAsInteger(qint32 value) { setValue(value); }
    void setAsFloat(double value) { setValue(value); }
    void setAsMoney(Money value) { setValue(QVariant::fromValue(value)); }
    void setAsString(const QString& text) { setValue(text); }
    void setAsDateTime(const QDateTime& value) { setValue(value); }

    /** The value as shown: display format applied; empty for null. */
    QString displayText() const { return displayText(value()); }
    /** The value as edited in place: plain text (dates in the short date format). */
    QString editText() const { return editText(value()); }
    /** The same for a value of this field on any row (views over the dataset). */
    QString displayText(const QVariant& value) const;
    QString editText(const QVariant& value) const;
    /**
     * Reads typed text by the field's type; empty text means null. Text that is no value of the
     * type raises ConversionError saying what is wanted, naming the value by shownName (the
     * display label when empty).
     */
    void setEditText(const QString& text, const QString& shownName = QString());

    /** Converts any value to this field's type (null stays null); raises ConversionError. */
    QVariant convert(const QVariant& value) const;

private:
    friend class Dataset;

    QVariant convert(const QVariant& value, const QString& shownName) const;
    QString wrongValueMessage(const QString& shownName) const;

    Dataset* m_dataset;
    QString m_name;
    FieldType m_type;
    int m_size;
    bool m_calculated;
    int m_index = -1;
    QString m_label;
    QString m_displayFormat;
    QString m_editMask;
    QString m_editFormat;
    int m_displayWidth = 0;
    bool m_required = false;
    bool m_readOnly = false;
};

} // namespace fb::db
