#pragma once

#include "career/career_match.h"
#include "career/vacancy_stage.h"
#include "kit/card.h"

#include <functional>
#include <optional>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace mirava {

class StageMenu;

// What a vacancy card can do for its vacancy.
struct VacancyCardActions {
    std::function<void()> prepare;
    std::function<void(std::optional<VacancyStage>)> changeStage;
    std::function<void()> openPage;
};

// One rated vacancy: the match score in its colour, title, employer and area,
// salary, the three reasons, and the actions: open the page, prepare an
// application, the stage menu. Screen readers hear them in this order.
class VacancyCard : public Card {
    Q_OBJECT
public:
    VacancyCard(const CareerMatch& match, std::optional<VacancyStage> stage,
                VacancyCardActions actions, QWidget* parent = nullptr);

    QLabel* scoreLabel() const { return m_score; }
    QPushButton* openButton() const { return m_open; }
    QPushButton* prepareButton() const { return m_prepare; }
    StageMenu* stageMenu() const { return m_stageMenu; }
    // A check box at the end of the score line, for choosing the vacancy.
    QCheckBox* addSelectionBox(const QString& accessibleName);

private:
    QHBoxLayout* m_scoreRow;
    QLabel* m_score;
    QPushButton* m_open;
    QPushButton* m_prepare;
    StageMenu* m_stageMenu;
};

} // namespace mirava
