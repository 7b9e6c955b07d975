#pragma once

#include "cycle/cycle_settings.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QObject>
#include <functional>
#include <optional>

namespace mirava {

// The cycle screen's own state: the settings it shows (copied from the shell
// when the screen is built, replaced only by a confirmed edit) and the month
// its calendar shows.
class CyclePageState : public QObject {
    Q_OBJECT
public:
    // The shell's `saveCycle`: completes when the settings are stored.
    using SaveAction = std::function<QCoro::Task<>(CycleSettings)>;
    // Opens the setup sheet pre-filled with `initial`; completes with the
    // confirmed settings, or none when the sheet was dismissed.
    using SetupPrompt =
        std::function<QCoro::Task<std::optional<CycleSettings>>(std::optional<CycleSettings>)>;

    CyclePageState(std::optional<CycleSettings> settings, QDate today, SaveAction onSave,
                   SetupPrompt askSettings, QObject* parent = nullptr);

    const std::optional<CycleSettings>& settings() const { return m_settings; }
    // The first day of the month shown.
    QDate month() const { return m_month; }
    bool isEditing() const { return m_editing; }

    void showPreviousMonth();
    void showNextMonth();

    // Opens the setup sheet; confirmed settings are saved through the shell
    // and then shown. A dismissed sheet changes nothing; a failed save keeps
    // the shown settings and reports saveFailed(). A second call while one is
    // running does nothing.
    QCoro::Task<> edit();

signals:
    void settingsChanged();
    void monthChanged();
    void saveFailed();

private:
    std::optional<CycleSettings> m_settings;
    QDate m_month;
    SaveAction m_onSave;
    SetupPrompt m_askSettings;
    bool m_editing = false;
};

} // namespace mirava
