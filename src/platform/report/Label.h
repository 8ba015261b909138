#pragma once

#include "platform/report/ReportText.h"

#include <QVariant>

namespace fb::report {

/** A text the program sets, at design time or from a callback while the pages are laid out. */
class Label : public ReportText
{
    Q_OBJECT

public:
    Label(const QString& name, const QString& text, QObject* parent = nullptr);

    QString caption() const { return m_text; }
    /** Sets the text; the row export then takes the text as it stands. */
    void setText(const QString& text);
    /** Sets the text and the value behind it, which the row export writes in plain form (an
     * amount without its currency sign, a date as yyyy-mm-dd). */
    void setText(const QString& text, const QVariant& value);

    QString text(const PrintContext& context) const override;
    QString plainText(const PrintContext& context) const override;

private:
    QString m_text;
    QVariant m_value;
};

} // namespace fb::report
