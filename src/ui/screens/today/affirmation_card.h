#pragma once

#include "kit/card.h"

#include <functional>

class QToolButton;

namespace mirava {

class EditorialLabel;

// The "affirmation" card: "АФФИРМАЦИЯ ДНЯ" with a share button (tool tip
// "Поделиться") on its right, and the affirmation in the headline style (22).
class AffirmationCard : public Card {
    Q_OBJECT
public:
    explicit AffirmationCard(std::function<void()> onShare, QWidget* parent = nullptr);

    void setAffirmation(const QString& affirmation);
    EditorialLabel* affirmation() const { return affirmation_; }
    QToolButton* shareButton() const { return share_; }

private:
    EditorialLabel* affirmation_;
    QToolButton* share_;
};

} // namespace mirava
