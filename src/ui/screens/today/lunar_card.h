#pragma once

#include "kit/card.h"

namespace mirava {

class BodyText;
class EditorialLabel;

// The "lunar" card: a tinted circle with a crescent moon, "ЛУННЫЙ РИТМ", the
// phase in the headline style (21; "Растущая Луна" when the phase is empty)
// and its guidance in small grey text.
class LunarCard : public Card {
    Q_OBJECT
public:
    explicit LunarCard(QWidget* parent = nullptr);

    void setLunar(const QString& phase, const QString& guidance);
    EditorialLabel* phase() const { return m_phase; }
    BodyText* guidance() const { return m_guidance; }

private:
    EditorialLabel* m_phase;
    BodyText* m_guidance;
};

} // namespace mirava
