#pragma once

#include "cycle/cycle_phase.h"
#include "screens/cycle/cycle_day_appearance.h"

#include <QDate>
#include <QWidget>
#include <optional>

namespace mirava {

// One cell of the cycle calendar: a coloured circle with the day's number, or
// nothing for the places before the first and after the last day of the
// month. It does not react to clicks; its accessible name states the date and
// the phase so the calendar reads without colour.
class CycleDayCell : public QWidget {
    Q_OBJECT
public:
    // An empty cell.
    explicit CycleDayCell(QWidget* parent = nullptr);
    CycleDayCell(QDate date, CyclePhase phase, bool today, QWidget* parent = nullptr);

    bool isEmpty() const { return !m_date.isValid(); }
    QDate date() const { return m_date; }
    std::optional<CyclePhase> phase() const { return m_phase; }
    bool isToday() const { return m_today; }
    const CycleDayAppearance& appearance() const { return m_appearance; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QDate m_date;
    std::optional<CyclePhase> m_phase;
    bool m_today = false;
    CycleDayAppearance m_appearance;
};

} // namespace mirava
