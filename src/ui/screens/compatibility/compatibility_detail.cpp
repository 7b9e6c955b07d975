#include "screens/compatibility/compatibility_detail.h"

#include "kit/section_label.h"
#include "text/typography.h"
#include "theme/fonts.h"
#include "theme/mirava_theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace mirava {

CompatibilityDetail::CompatibilityDetail(const QString& label, const QString& text, QWidget* parent)
    : QWidget(parent), m_body(new QLabel) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(new SectionLabel(label));
    m_body->setWordWrap(true);
    m_body->setTextFormat(Qt::RichText);
    m_body->setFont(theme::manropeFont(14));
    QPalette grey = m_body->palette();
    grey.setColor(QPalette::WindowText, theme::color(theme::textSecondary));
    m_body->setPalette(grey);
    layout->addWidget(m_body);
    setAccessibleName(label);
    setText(text);
}

void CompatibilityDetail::setText(const QString& text) {
    m_text = text;
    m_body->setText(QStringLiteral("<div style=\"line-height:145%\">") +
                    withOneLetterWordsBound(text).toHtmlEscaped() + QStringLiteral("</div>"));
    m_body->setAccessibleName(text);
}

} // namespace mirava
