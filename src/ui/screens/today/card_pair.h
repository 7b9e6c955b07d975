#pragma once

#include "kit/card.h"

namespace mirava {

// Two cards of equal width side by side, `gap` apart between their boxes and
// as high as the taller one. The pair is a card that paints nothing itself:
// the page column lines it up like a single card, and its two cards draw
// their boxes and shadows inside its shadow margins.
class CardPair : public Card {
    Q_OBJECT
public:
    CardPair(Card* left, Card* right, int gap, QWidget* parent = nullptr);

    Card* left() const { return m_left; }
    Card* right() const { return m_right; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Card* m_left;
    Card* m_right;
};

} // namespace mirava
