#pragma once

#include "kit/card.h"

class QPushButton;

namespace mirava {

class CareerController;
class ClampedText;

// The professional profile: a summary of at most five lines and the button
// that edits it ("Заполнить профиль" while it is empty, "Изменить" after).
class ProfileCard : public Card {
    Q_OBJECT
public:
    explicit ProfileCard(CareerController& controller, QWidget* parent = nullptr);

    void refresh();
    QPushButton* editButton() const { return m_edit; }
    ClampedText* summary() const { return m_summary; }

private:
    CareerController& m_controller;
    ClampedText* m_summary;
    QPushButton* m_edit;
};

} // namespace mirava
