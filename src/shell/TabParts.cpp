/*
 * Builds three controls that several tabs share in look. Each is parented to the given widget,
 * which as its Qt parent owns and deletes it, and the caller places it.
 */
#include "shell/TabParts.h"

#include "platform/ui/MoneyEdit.h"

#include <QLabel>

namespace fb::shell {

QLabel* makeTabTitle(QWidget* parent, const char* text)
{
    auto* title = new QLabel(QLatin1String(text), parent);
    QFont big = title->font();
    big.setPixelSize(16);
    big.setBold(true);
    title->setFont(big);
    return title;
}

QLabel* makeCropAreaLabel(QWidget* parent, const char* name)
{
    // The label starts with fixed placeholder text. It is coloured through a copy of its own
    // palette, so only this label turns green.
    auto* label = new QLabel(QStringLiteral("Select a Crop"), parent);
    label->setObjectName(QLatin1String(name));
    QPalette green = label->palette();
    green.setColor(QPalette::WindowText, QColor(0x00, 0x80, 0x00));
    label->setPalette(green);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

ui::MoneyEdit* makeTotalBox(QWidget* parent, const char* name)
{
    auto* box = new ui::MoneyEdit(parent);
    box->setObjectName(QLatin1String(name));
    // Read-only and right-aligned, so the box shows a total rather than taking input.
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    return box;
}

} // namespace fb::shell
