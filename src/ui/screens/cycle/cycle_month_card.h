#pragma once

#include "cycle/cycle_settings.h"
#include "kit/card.h"

class QLabel;
class QToolButton;

namespace mirava {

class CycleCalendar;

// The month card: previous and next chevrons around the month's title, the
// cycle calendar of that month and the legend of the marked phases.
class CycleMonthCard : public Card {
    Q_OBJECT
public:
    CycleMonthCard(QDate month, const CycleSettings& settings, QDate today,
                   QWidget* parent = nullptr);

    void setMonth(QDate month, QDate today);

    CycleCalendar* calendar() const { return m_calendar; }
    QLabel* title() const { return m_title; }
    QToolButton* previousButton() const { return m_previous; }
    QToolButton* nextButton() const { return m_next; }

signals:
    void previousRequested();
    void nextRequested();

private:
    QToolButton* m_previous;
    QLabel* m_title;
    QToolButton* m_next;
    CycleCalendar* m_calendar;
};

} // namespace mirava
