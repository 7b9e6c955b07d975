/*
 * Stacks a label over its body text in a column without margins, so whoever places the detail
 * decides the space around it.
 */
#include "screens/look/look_detail.h"

#include "screens/look/look_detail_label.h"
#include "screens/look/look_text.h"

#include <QVBoxLayout>

namespace mirava {

LookDetail::LookDetail(const QString& label, const QString& text, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new LookDetailLabel(label, this));
    layout->addSpacing(4);
    layout->addWidget(lookBodyText(text, 1.4, this));
}

} // namespace mirava
