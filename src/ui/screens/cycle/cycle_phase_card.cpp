/*
 * Fills a card from top to bottom with a section label, the title of the given phase and its
 * explanation. The phase is read once, in the constructor, so another phase needs a new card.
 */
#include "screens/cycle/cycle_phase_card.h"

#include "kit/editorial.h"
#include "kit/section_label.h"
#include "theme/fonts.h"
#include "theme/mirava_theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace mirava {

// The base class receives an empty widget, which the body then reaches through child() to lay out
// the contents.
CyclePhaseCard::CyclePhaseCard(CyclePhase phase, QWidget* parent) : Card(new QWidget, 22, parent) {
    auto* layout = new QVBoxLayout(child());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(new SectionLabel(QStringLiteral("СЕГОДНЯ")));
    EditorialLabel* title = editorial(phaseTitle(phase), 25);
    title->setObjectName(QStringLiteral("todayPhaseTitle"));
    layout->addWidget(title);
    auto* explanation = new QLabel(phaseExplanation(phase));
    explanation->setObjectName(QStringLiteral("todayPhaseExplanation"));
    explanation->setWordWrap(true);
    explanation->setTextFormat(Qt::PlainText);
    explanation->setFont(theme::manropeFont(14));
    QPalette grey = explanation->palette();
    grey.setColor(QPalette::WindowText, theme::color(theme::textSecondary));
    explanation->setPalette(grey);
    layout->addWidget(explanation);
}

} // namespace mirava
