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
    TarotArtwork* artwork() const { return artwork_; }
    EditorialLabel* title() const { return title_; }
    BodyText* meaning() const { return meaning_; }
    const QList<AstroDetail*>& details() const { return details_; }

private:
    TarotArtwork* artwork_;
    EditorialLabel* title_;
    BodyText* meaning_;
    QList<AstroDetail*> details_;
};

} // namespace mirava
