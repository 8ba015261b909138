/*
 * Builds the look-alike controls pages share: a bold 16-pixel tab title, a read-only,
 * right-aligned money total box that carries an object name, and button wiring that routes each
 * click through runGuarded.
 */
#include "platform/ui/PageParts.h"

#include "platform/ui/ErrorDisplay.h"
#include "platform/ui/MoneyEdit.h"

#include <QLabel>
#include <QPushButton>

namespace fb::ui {

QLabel* makeTabTitle(QWidget* parent, const char* text)
{
    auto* title = new QLabel(QLatin1String(text), parent);
    QFont big = title->font();
    big.setPixelSize(16);
    big.setBold(true);
    title->setFont(big);
    return title;
}

MoneyEdit* makeTotalBox(QWidget* parent, const char* name)
{
    auto* box = new MoneyEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    return box;
}

void onClick(QPushButton* button, QObject* context, std::function<void()> handler)
{
    // The handler is moved into the lambda once, so every click runs that stored copy. Passing
    // context makes Qt drop the connection when context is destroyed.
    QObject::connect(button, &QPushButton::clicked, context,
                     [handler = std::move(handler)] { runGuarded(handler); });
}

} // namespace fb::ui
