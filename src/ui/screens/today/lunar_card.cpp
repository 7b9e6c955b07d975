/*
 * Arranges a moon icon beside a heading, a phase and its guidance. The last two start empty and
 * are filled by setLunar, which can be called again at no cost in widgets, as it only replaces
 * texts.
 */
#include "screens/today/lunar_card.h"

#include "kit/editorial.h"
#include "kit/section_label.h"
#include "screens/today/body_text.h"
#include "screens/today/headline.h"
#include "screens/today/icon_badge.h"
#include "screens/today/today_style.h"

#include <QBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {

LunarCard::LunarCard(QWidget* parent)
    : Card(new QWidget, today_style::cardPadding, parent), m_phase(editorial(QString(), 21)),
      m_guidance(greyText(13, 1.4)) {
    setObjectName(u"lunarCard"_s);
    QBoxLayout* layout = today_style::row(child(), 16);
    layout->addWidget(new IconBadge(theme::Icon::Moon, 52, 26), 0, Qt::AlignTop);
    auto* texts = new QWidget;
    QBoxLayout* column = today_style::column(texts, 6);
    column->addWidget(new SectionLabel(u"ЛУННЫЙ РИТМ"_s));
    column->addWidget(m_phase);
    column->addWidget(m_guidance);
    layout->addWidget(texts, 1);
}

void LunarCard::setLunar(const QString& phase, const QString& guidance) {
    // The fallback is chosen before the comparison in setHeadline, so repeated empty phases count
    // as unchanged.
    setHeadline(m_phase, phase.isEmpty() ? u"Растущая Луна"_s : phase);
    m_guidance->setPlainText(guidance);
}

} // namespace mirava
