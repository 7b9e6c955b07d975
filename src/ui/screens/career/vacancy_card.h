#pragma once

#include "career/career_match.h"
#include "career/vacancy_stage.h"
#include "kit/card.h"

#include <functional>
#include <optional>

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

    QLabel* scoreLabel() const { return score_; }
    QPushButton* openButton() const { return open_; }
    QPushButton* prepareButton() const { return prepare_; }
    StageMenu* stageMenu() const { return stageMenu_; }

private:
    QLabel* score_;
    QPushButton* open_;
    QPushButton* prepare_;
    StageMenu* stageMenu_;
};

} // namespace mirava
