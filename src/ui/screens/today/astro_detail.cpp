/*
 * Stacks a fixed section label above a grey text that can be replaced later. The label is set only
 * at construction; the text lives in the BodyText, which setText() and text() pass through to.
 */
#include "screens/today/astro_detail.h"

#include "kit/section_label.h"
#include "screens/today/body_text.h"
#include "screens/today/today_style.h"

#include <QBoxLayout>

namespace mirava {

AstroDetail::AstroDetail(const QString& label, const QString& text, QWidget* parent)
    : QWidget(parent), m_label(label), m_text(greyText(14, 1.45)) {
    QBoxLayout* layout = today_style::column(this, 6);
    layout->addWidget(new SectionLabel(label));
    layout->addWidget(m_text);
    setText(text);
}

void AstroDetail::setText(const QString& text) {
    m_text->setPlainText(text);
}

QString AstroDetail::text() const {
    return m_text->plainText();
}

} // namespace mirava
