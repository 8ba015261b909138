/*
 * Makes a bold green QLabel that starts as "Select a Crop" and then takes its text from each
 * cropAreaChanged signal of the selection.
 */
#include "selection/CropAreaLabel.h"

#include "selection/Selection.h"

#include <QLabel>

namespace fb::selection {

QLabel* makeCropAreaLabel(Selection& selection, QWidget* parent, const char* name)
{
    auto* label = new QLabel(QStringLiteral("Select a Crop"), parent);
    label->setObjectName(QLatin1String(name));
    QPalette green = label->palette();
    green.setColor(QPalette::WindowText, QColor(0x00, 0x80, 0x00));
    label->setPalette(green);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    // The label is the connection's context, so the connection ends when the label is destroyed.
    QObject::connect(&selection, &Selection::cropAreaChanged, label, &QLabel::setText);
    return label;
}

} // namespace fb::selection
