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
    EditorialLabel* affirmation() const { return m_affirmation; }
    QToolButton* shareButton() const { return m_share; }

private:
    EditorialLabel* m_affirmation;
    QToolButton* m_share;
};

} // namespace mirava
