/*
 * Lays out the affirmation card as a column: a row with the label and the share button, then the
 * text. The card holds no share logic of its own and passes a click to the callback it was given.
 */
#include "screens/today/affirmation_card.h"

#include "kit/editorial.h"
#include "kit/icon_button.h"
#include "kit/section_label.h"
#include "screens/today/headline.h"
#include "screens/today/today_style.h"

#include <QBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {

AffirmationCard::AffirmationCard(std::function<void()> onShare, QWidget* parent)
    : Card(new QWidget, today_style::cardPadding, parent), m_affirmation(editorial(QString(), 22)),
      m_share(new IconButton(theme::Icon::Share, u"Поделиться"_s)) {
    setObjectName(u"affirmationCard"_s);
    QBoxLayout* layout = today_style::column(child(), 8);
    auto* top = new QWidget;
    QBoxLayout* topRow = today_style::row(top, 8);
    // The stretch factor 1 gives the label the spare width, which pushes the button to the right
    // edge.
    topRow->addWidget(new SectionLabel(u"АФФИРМАЦИЯ ДНЯ"_s), 1, Qt::AlignVCenter);
    m_share->setObjectName(u"shareButton"_s);
    connect(m_share, &QToolButton::clicked, this, [onShare = std::move(onShare)] {
        // Calling an empty std::function would throw, so a card built without a callback ignores
        // the click.
        if (onShare)
            onShare();
    });
    topRow->addWidget(m_share, 0, Qt::AlignVCenter);
    layout->addWidget(top);
    layout->addWidget(m_affirmation);
}

void AffirmationCard::setAffirmation(const QString& affirmation) {
    setHeadline(m_affirmation, affirmation);
}

} // namespace mirava
