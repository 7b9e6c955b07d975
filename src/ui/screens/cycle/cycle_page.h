#pragma once

#include "cycle/cycle_page_state.h"
#include "platform/clock.h"

#include <QWidget>
#include <memory>

class QPushButton;

namespace mirava {

class CycleHero;
class CycleMonthCard;
class Page;

// The "cycle" section. Without settings it invites the user to set up her
// cycle; with settings it shows the current day and phase, the month
// calendar, today's phase and a note that the estimate is not medical advice.
// Built with the shell's settings and its `saveCycle`; afterwards it changes
// its settings only through edit().
class CyclePage : public QWidget {
    Q_OBJECT
public:
    CyclePage(std::optional<CycleSettings> settings, std::shared_ptr<const Clock> clock,
              CyclePageState::SaveAction onSave, QWidget* parent = nullptr);

    CyclePageState& state() const { return *m_state; }

    // Opens the setup sheet and applies its result.
    QCoro::Task<> edit();

    // Present in the empty state only.
    QPushButton* addButton() const { return m_add; }
    // Present in the configured state only.
    CycleHero* hero() const { return m_hero; }
    CycleMonthCard* monthCard() const { return m_monthCard; }

protected:
    // A page shown again on a later day than it was drawn for is redrawn, so
    // the day, the phase and today's ring follow the calendar.
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void buildEmptyState();
    void buildConfiguredState(const CycleSettings& settings);
    void showMonth();
    void reportSaveFailure();

    std::shared_ptr<const Clock> m_clock;
    CyclePageState* m_state;
    Page* m_page = nullptr;
    QDate m_drawnFor;
    QPushButton* m_add = nullptr;
    CycleHero* m_hero = nullptr;
    CycleMonthCard* m_monthCard = nullptr;
};

} // namespace mirava
