/*
 * Puts the bullet before the text once and keeps the result, so shownText() matches what the label
 * was given.
 */
#include "screens/look/look_item.h"

#include "screens/look/look_text.h"

#include <QVBoxLayout>

namespace mirava {

LookItem::LookItem(const QString& text, QWidget* parent)
    : QWidget(parent), m_shownText(QStringLiteral("• ") + text) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(lookBodyText(m_shownText, 1.35, this));
}

} // namespace mirava
