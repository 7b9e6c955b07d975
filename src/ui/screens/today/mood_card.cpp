/*
 * Arranges an icon beside a heading, a mood title and its explanation. The title and explanation
 * start empty, and setMood replaces their texts in the existing widgets.
 */
#include "screens/today/mood_card.h"

#include "kit/editorial.h"
#include "kit/section_label.h"
#include "screens/today/body_text.h"
#include "screens/today/headline.h"
#include "screens/today/icon_badge.h"
#include "screens/today/today_style.h"

#include <QBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {

MoodCard::MoodCard(QWidget* parent)
    : Card(new QWidget, today_style::cardPadding, parent), m_title(editorial(QString(), 22)),
      m_detail(greyText(14, 1.4)) {
    setObjectName(u"moodCard"_s);
    QBoxLayout* layout = today_style::row(child(), 16);
    layout->addWidget(new IconBadge(theme::Icon::Smile, 48, 26), 0, Qt::AlignTop);
    auto* texts = new QWidget;
    QBoxLayout* column = today_style::column(texts, 8);
    column->addWidget(new SectionLabel(u"НАСТРОЕНИЕ ДНЯ"_s));
    column->addWidget(m_title);
    column->addWidget(m_detail);
    layout->addWidget(texts, 1);
}

void MoodCard::setMood(const QString& title, const QString& detail) {
    // The title has no fallback, so an empty one leaves the headline blank. The headline is
    // skipped when unchanged, while the detail is passed on each time.
    setHeadline(m_title, title);
    m_detail->setPlainText(detail);
}

} // namespace mirava
