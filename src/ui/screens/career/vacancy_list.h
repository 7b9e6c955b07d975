#pragma once

#include "career/career_match.h"
#include "career/vacancy_stage.h"

#include <QList>
#include <QMap>
#include <QWidget>
#include <optional>

class QCheckBox;

namespace mirava {

class CareerController;
class PageColumnLayout;
class VacancyCard;

// A column of vacancy cards over the controller's actions, optionally with a
// check box on each card's score line for batch preparation. The cards are rebuilt
// only when the matches or their stages change, so the keyboard focus stays
// where it is while only the ticks change.
class VacancyList : public QWidget {
    Q_OBJECT
public:
    VacancyList(CareerController& controller, bool selectable, QWidget* parent = nullptr);

    void showMatches(const QList<CareerMatch>& matches);
    QList<VacancyCard*> cards() const { return m_cards; }
    QList<QCheckBox*> checkBoxes() const { return m_checkBoxes; }

private:
    void rebuild(const QList<CareerMatch>& matches);
    QMap<QString, std::optional<VacancyStage>> stagesOf(const QList<CareerMatch>& matches) const;

    CareerController& m_controller;
    bool m_selectable;
    PageColumnLayout* m_column;
    QList<CareerMatch> m_shown;
    QMap<QString, std::optional<VacancyStage>> m_shownStages;
    QList<VacancyCard*> m_cards;
    QList<QCheckBox*> m_checkBoxes;
};

} // namespace mirava
