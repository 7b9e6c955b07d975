#pragma once

#include "kit/card.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace mirava {

class CareerController;
class VacancyList;

// Today's selection: heading with the refresh button, status line, "Выбрано:
// N из M" with the batch button, a progress bar while the selection is being
// built. Its vacancy cards with their check boxes are list().
class DailyCard : public Card {
    Q_OBJECT
public:
    explicit DailyCard(CareerController& controller, QWidget* parent = nullptr);

    void refresh();
    // The cards of the selection with their check boxes; the screen lays them
    // out in its column under this card, so they get the column's full width.
    VacancyList* list() const { return m_list; }

private:
    CareerController& m_controller;
    QToolButton* m_refresh;
    QLabel* m_status;
    QWidget* m_selectionRow;
    QLabel* m_selection;
    QPushButton* m_prepareSelected;
    QProgressBar* m_progress;
    VacancyList* m_list;
};

} // namespace mirava
