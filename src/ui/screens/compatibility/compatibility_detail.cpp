/*
 * Stacks a section label over a grey body text. The label is fixed at construction, while the body
 * can be replaced through setText(), which the constructor also uses for the first value.
 */
#include "screens/compatibility/compatibility_detail.h"

#include "accessibility/accessible_marks.h"
#include "kit/line_height.h"
#include "kit/section_label.h"
#include "kit/wrapping_label.h"
#include "text/typography.h"
#include "theme/fonts.h"
#include "theme/mirava_theme.h"

#include <QVBoxLayout>

namespace mirava {

namespace {

constexpr int textSize = 14;
constexpr qreal lineHeight = 1.45;

} // namespace

CompatibilityDetail::CompatibilityDetail(const QString& label, const QString& text, QWidget* parent)
    : QWidget(parent), m_body(new WrappingLabel) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(new SectionLabel(label));
    m_body->setFont(theme::manropeFont(textSize));
    QPalette grey = m_body->palette();
    grey.setColor(QPalette::WindowText, theme::color(theme::textSecondary));
    m_body->setPalette(grey);
    layout->addWidget(m_body);
    setText(text);
}

// Keeps the text in two forms: the body shows the result of withOneLetterWordsBound(), while
// m_text and the accessible name hold the original. text() therefore returns exactly what was
// passed in.
void CompatibilityDetail::setText(const QString& text) {
    m_text = text;
    showLineSpaced(m_body, withOneLetterWordsBound(text), lineHeight);
    accessibility::setName(*m_body, text);
}

} // namespace mirava
