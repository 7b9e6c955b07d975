#pragma once

#include "netvane/netvane_api.h"
#include "shell/shell_dependencies.h"
#include "shell/shell_fields.h"
#include "updates/internal_update_service.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace mirava {

class SecureStore;
class PendingAccessLookup;
class SettingsStore;

// The state every screen shares and the shell's actions. It lives as long as
// the window; screens read `fields()` and redraw on `changed()`. Operations
// that wait check afterwards that the shell still exists and otherwise
// change nothing and start nothing.
class MiravaShellState : public QObject {
    Q_OBJECT
public:
    explicit MiravaShellState(ShellDependencies dependencies, QObject* parent = nullptr);
    ~MiravaShellState() override;

    const ShellFields& fields() const { return m_fields; }
    const NetvaneApi& api() const { return m_api; }
    const InternalUpdateService& updates() const { return m_updates; }
    const Clock& clock() const { return *m_clock; }
    // The encrypted store; may be null when none can be used.
    std::shared_ptr<SecureStore> secureStore() const { return m_secureStore; }
    // The periodic status timer; none until start-up has finished.
    const QTimer* refreshTimer() const { return m_refreshTimer; }
    // The secure-connection tunnel, or null when there is none.
    std::shared_ptr<TunnelControl> tunnel() const { return m_tunnel; }
    // Waits the given time (the connection's retry delays).
    QCoro::Task<> pause(std::chrono::milliseconds duration) const;

    // The access lookup that callers share while it runs; null when none.
    std::shared_ptr<PendingAccessLookup> pendingAccess() const { return m_pendingAccess; }
    void setPendingAccess(std::shared_ptr<PendingAccessLookup> lookup);
    // Forgets the running lookup, so that the next one asks anew (after the
    // phone has changed); its current waiters still get its outcome.
    void clearPendingAccess() { m_pendingAccess.reset(); }

    // Applies a change to the fields and redraws.
    void edit(const std::function<void(ShellFields&)>& change);

    // The settings store, opened on first use.
    QCoro::Task<std::shared_ptr<SettingsStore>> settings();

    // The start-up sequence: store, installation ID, profile; the day's look
    // and forecast fetched together while the enabled modules and cycle
    // settings are read; the tunnel status; then the status timer, the first
    // real screen (with a notice when the settings file was found damaged),
    // "app_opened" and the update check. The fetches are waited for at most
    // `serviceWaitAtStart`: what has not come by then is shown from what is
    // stored, and replaced in place when the fetch ends.
    QCoro::Task<> load();

    // The stored installation ID, created and stored first when absent or empty.
    QCoro::Task<QString> installationId();

    // Sends one usage event; never fails.
    QCoro::Task<> trackEvent(QString event);
    QCoro::Task<> trackEvent(QString event, nlohmann::ordered_json details);

    // Switches a module in memory and redraws at once, then stores the set.
    // A failed write leaves the set changed in memory.
    QCoro::Task<> setModuleEnabled(QString id, bool enabled);
    QCoro::Task<> toggleModule(QString id, bool enabled);

    void selectSection(const QString& id);

    // Asks the window to show the user a short message; a lasting one stays
    // until the user closes it.
    void notify(const QString& text, bool lasting = false);
    // A lasting message with one action button that runs `action`.
    void notify(const QString& text, const QString& actionText, std::function<void()> action);

    // The operations other subsystems provide, run against this shell.
    QCoro::Task<> loadForecast();
    QCoro::Task<> refreshVpn();
    QCoro::Task<> checkForUpdate();

    // Hands the offered update's download to the system (shell_update_actions.h).
    QCoro::Task<> installUpdate();
    // Hides the update banner until the next start; an update the running
    // build can no longer do without stays.
    void dismissUpdate();

signals:
    void changed();
    void noticeRequested(const QString& text, bool lasting);
    // A lasting notice with one action button.
    void actionNoticeRequested(const QString& text, const QString& actionText,
                               const std::function<void()>& action);
    // The start-up's update check has ended, with or without an update.
    void updateCheckEnded();

private:
    void readProfile(const SettingsStore& store);
    QCoro::Task<> resolveDailyLook(QDateTime now, std::shared_ptr<SettingsStore> store);
    void showStoredContent(const QDateTime& now, const SettingsStore& store);
    void reportDamagedSettings(const SettingsStore& store);
    void startRefreshTimer();
    QCoro::Task<> tick();

    std::shared_ptr<const Clock> m_clock;
    std::function<QCoro::Task<std::shared_ptr<SettingsStore>>()> m_openSettings;
    std::shared_ptr<SecureStore> m_secureStore;
    ShellCollaborators m_collaborators;
    std::chrono::milliseconds m_refreshInterval;
    std::chrono::milliseconds m_serviceWait;
    bool m_lookResolved = false;
    NetvaneApi m_api;
    InternalUpdateService m_updates;
    ShellFields m_fields;
    std::shared_ptr<SettingsStore> m_settings;
    QTimer* m_refreshTimer = nullptr;
    bool m_tickRunning = false;
    std::shared_ptr<TunnelControl> m_tunnel;
    std::function<QCoro::Task<>(std::chrono::milliseconds)> m_pause;
    std::shared_ptr<PendingAccessLookup> m_pendingAccess;
};

} // namespace mirava
