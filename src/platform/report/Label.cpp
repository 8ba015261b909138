/*
 * Holds a label's text and an optional value. Printing always shows the text, while the row export
 * prefers the value in plain form whenever one was set.
 */
#include "platform/report/Label.h"

#include "platform/report/CsvWriter.h"

namespace fb::report {

Label::Label(const QString& name, const QString& text, QObject* parent)
    : ReportText(name, parent)
    , m_text(text)
{}

void Label::setText(const QString& text)
{
    m_text = text;
    // Clearing the value makes the export fall back to the text.
    m_value = QVariant();
}

void Label::setText(const QString& text, const QVariant& value)
{
    m_text = text;
    m_value = value;
}

QString Label::text(const PrintContext&) const
{
    return m_text;
}

QString Label::plainText(const PrintContext&) const
{
    return m_value.isValid() ? csvCellText(m_value) : m_text;
}

} // namespace fb::report
