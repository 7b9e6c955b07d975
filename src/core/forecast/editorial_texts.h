#pragma once

#include <QList>
#include <QString>

namespace mirava {

// One card of the tarot deck the composed forecast draws from.
struct TarotDeckCard {
    QString title;
    QString meaning;
};

// The fixed texts the on-device forecast is composed from. The order of
// every list is part of the composition: a choice is an index into it.
namespace editorial_texts {

const QList<QString>& overviews();
const QList<QString>& works();
const QList<QString>& moneys();
const QList<QString>& loves();
// Also the source of the tarot card's action.
const QList<QString>& advices();
const QList<QString>& colors();
const QList<TarotDeckCard>& tarotDeck();
const QList<QString>& affirmations();

} // namespace editorial_texts
} // namespace mirava
