#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace mirava::artwork {

// One major arcana card as the pictures show it.
struct TarotCard {
    QString file;    // picture file name without extension
    QString numeral; // "0", "I" … "XXI"
    QString name;    // Russian name, as printed on the card
    QString keyword; // a short line under the name

    bool operator==(const TarotCard&) const = default;
};

// The 22 major arcana in their order.
const QList<TarotCard>& tarotCards();

// The card's picture, 2:3, `width` pixels wide.
QImage renderTarotCard(const TarotCard& card, int width);

} // namespace mirava::artwork
