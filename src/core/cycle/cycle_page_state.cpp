/*
 * Holds the month on show and the cycle settings, and reports changes by signals. edit asks for
 * new settings, saves them and only then adopts them, so a failed save keeps the old ones. One
 * edit runs at a time.
 */
#include "cycle/cycle_page_state.h"

#include <QPointer>
#include <exception>

namespace mirava {

// The month is kept as its first day, because addMonths shortens late days: 31 January plus one
// month would land on the 28th or 29th.
CyclePageState::CyclePageState(std::optional<CycleSettings> settings, QDate today,
                               SaveAction onSave, SetupPrompt askSettings, QObject* parent)
    : QObject(parent), m_settings(std::move(settings)), m_month(today.year(), today.month(), 1),
      m_onSave(std::move(onSave)), m_askSettings(std::move(askSettings)) {}

void CyclePageState::showPreviousMonth() {
    m_month = m_month.addMonths(-1);
    emit monthChanged();
}

void CyclePageState::showNextMonth() {
    m_month = m_month.addMonths(1);
    emit monthChanged();
}

QCoro::Task<> CyclePageState::edit() {
    if (m_editing)
        co_return;
    m_editing = true;
    QPointer<CyclePageState> self(this);
    // A local copy lives in the coroutine, so the callback survives its own wait even if this
    // object is destroyed.
    const SetupPrompt ask = m_askSettings;
    const std::optional<CycleSettings> chosen = co_await ask(m_settings);
    if (!self)
        co_return;
    if (!chosen) {
        m_editing = false;
        co_return;
    }
    const SaveAction save = m_onSave;
    bool saved = true;
    try {
        co_await save(*chosen);
    } catch (const std::exception&) {
        saved = false;
    }
    if (!self)
        co_return;
    m_editing = false;
    if (!saved) {
        emit saveFailed();
        co_return;
    }
    m_settings = chosen;
    emit settingsChanged();
}

} // namespace mirava
