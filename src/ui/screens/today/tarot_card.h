#pragma once

#include "forecast/netvane_daily_horoscope.h"
#include "kit/card.h"

#include <QList>

namespace mirava {

class AstroDetail;
class BodyText;
class EditorialLabel;
class TarotArtwork;

// The "tarot" card: "КАРТА ТАРО НА СЕГОДНЯ", the card's picture across the
// card's inner width, its title (headline style, 30), its meaning in grey and
// three detail blocks: focus, action, question.
class TarotCard : public Card {
    Q_OBJECT
public:
    explicit TarotCard(QWidget* parent = nullptr);

    void setForecast(const NetvaneDailyHoroscope& forecast);
    TarotArtwork* artwork() const { return m_artwork; }
    EditorialLabel* title() const { return m_title; }
    BodyText* meaning() const { return m_meaning; }
    const QList<AstroDetail*>& details() const { return m_details; }

private:
    TarotArtwork* m_artwork;
    EditorialLabel* m_title;
    BodyText* m_meaning;
    QList<AstroDetail*> m_details;
};

} // namespace mirava
