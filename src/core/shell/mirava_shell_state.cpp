#include "shell/mirava_shell_state.h"

#include "async/detached.h"
#include "async/pending_work.h"
#include "connection/pending_access_lookup.h"
#include "cycle/stored_cycle_settings.h"
#include "platform/settings_store.h"
#include "shell/app_version.h"
#include "shell/installation_id.h"
#include "shell/module_migration.h"
#include "shell/profile_text_limits.h"
#include "shell/save_failure_notice.h"
#include "shell/shell_settings_keys.h"
#include "updates/shell_update_actions.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QPointer>
#include <algorithm>
#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;

namespace mirava {
namespace {

// What the window says once about a damaged settings file found at start,
// with the place of its copy.
QString settingsDamageNotice(SettingsDamage damage, const QString& keptAt) {
    const QString copy = QDir::toNativeSeparators(keptAt);
    switch (damage) {
    case SettingsDamage::repaired:
        return u"Файл настроек был повреждён. Всё, что удалось прочитать, восстановлено; "
               u"копия повреждённого файла: %1"_s.arg(copy);
    case SettingsDamage::partlyRestored:
        return u"Файл настроек был повреждён и восстановлен частично: всё, что удалось "
               u"прочитать, сохранено; копия повреждённого файла: %1"_s.arg(copy);
    case SettingsDamage::tooLarge:
        return u"Файл настроек больше %1 МБ, и он не был прочитан. Настройки начаты заново; "
               u"копия файла: %2"_s.arg(settingsFileSizeLimit / (1024 * 1024))
                   .arg(copy);
    case SettingsDamage::none:
    case SettingsDamage::unreadable:
        break;
    }
    return u"Файл настроек был повреждён, и его не удалось прочитать. Настройки начаты "
           u"заново; копия повреждённого файла: %1"_s.arg(copy);
}

} // namespace

MiravaShellState::MiravaShellState(ShellDependencies dependencies, QObject* parent)
    : QObject(parent), m_clock(std::move(dependencies.clock)),
      m_openSettings(std::move(dependencies.openSettings)),
      m_secureStore(std::move(dependencies.secureStore)),
      m_collaborators(std::move(dependencies.collaborators)),
      m_refreshInterval(dependencies.refreshInterval),
      m_serviceWait(dependencies.serviceWaitAtStart),
      m_api(dependencies.service, dependencies.limits),
      m_updates(std::move(dependencies.service), std::move(dependencies.urlOpener)),
      m_tunnel(std::move(dependencies.tunnel)), m_pause(std::move(dependencies.pause)) {}

// The status timer is a child and stops with the shell.
MiravaShellState::~MiravaShellState() = default;

void MiravaShellState::edit(const std::function<void(ShellFields&)>& change) {
    change(m_fields);
    emit changed();
}

// QCoro's promise moves from any lvalue given to co_return, so the kept
// store is handed out as a copy.
QCoro::Task<std::shared_ptr<SettingsStore>> MiravaShellState::settings() {
    if (m_settings)
        co_return std::shared_ptr<SettingsStore>(m_settings);
    QPointer<MiravaShellState> self(this);
    const auto open = m_openSettings;
    std::shared_ptr<SettingsStore> store = co_await open();
    if (!self)
        co_return store;
    // Two first uses may overlap; the store obtained first is the one kept.
    if (!m_settings)
        m_settings = std::move(store);
    co_return std::shared_ptr<SettingsStore>(m_settings);
}

QCoro::Task<> MiravaShellState::load() {
    QPointer<MiravaShellState> self(this);
    // The wait for the service is counted from the start of start-up.
    const QDeadlineTimer serviceDeadline(m_serviceWait);
    const std::shared_ptr<SettingsStore> store = co_await settings();
    if (!self)
        co_return;

    // A write that does not reach the disk does not stop the start: the value
    // is already in the store's memory and the session goes on with it.
    QString id;
    try {
        id = co_await installationId();
    } catch (const SettingsWriteError&) {
        id = store->text(shell_keys::installationId).value_or(QString());
    }
    if (!self)
        co_return;
    m_fields.installId = id;
    readProfile(*store);

    // The look and the forecast come from the service. Both run on while the
    // rest of start-up goes on, and the first screen waits for them only so
    // long; the forecast starts once the modules and cycle settings it may
    // depend on are read.
    const QDateTime now = m_clock->now();
    const auto serviceWork = std::make_shared<PendingWork>();
    serviceWork->track(resolveDailyLook(now, store));

    m_fields.enabledModules = readEnabledModules(*store);
    try {
        co_await storeEnabledModules(store, m_fields.enabledModules);
    } catch (const SettingsWriteError&) {
        // The migrated set is in memory; the next start migrates again.
    }
    if (!self)
        co_return;

    m_fields.cycleSettings = readStoredCycleSettings(*store);
    serviceWork->track(loadForecast());

    const bool serviceAnswered = co_await waitUntilIdle(
        serviceWork,
        std::chrono::milliseconds(std::max<qint64>(serviceDeadline.remainingTime(), 0)));
    if (!self)
        co_return;
    if (!serviceAnswered)
        showStoredContent(now, *store);
    co_await refreshVpn();
    if (!self)
        co_return;

    startRefreshTimer();
    m_fields.loading = false;
    emit changed();
    // Said over the first real screen, so the message sits where it belongs.
    reportDamagedSettings(*store);
    runDetached(trackEvent(u"app_opened"_s));
    runDetached(checkForUpdate());
}

// Runs on past the first screen when the service is slow; its look then
// replaces the stored one in place. A failed write keeps what is shown.
QCoro::Task<> MiravaShellState::resolveDailyLook(QDateTime now,
                                                 std::shared_ptr<SettingsStore> store) {
    QPointer<MiravaShellState> self(this);
    const auto resolve = m_collaborators.resolveLook;
    std::optional<DailyLook> look;
    try {
        look = co_await resolve(now, m_fields.installId, store);
    } catch (const SettingsWriteError&) {
        if (self)
            m_lookResolved = true;
        co_return;
    }
    if (!self)
        co_return;
    m_lookResolved = true;
    edit([&look](ShellFields& fields) { fields.look = std::move(look); });
}

// What the first screen shows of the fetches still running: the day's look
// and forecast as far as they are stored (or the reserve look and the
// composed forecast).
void MiravaShellState::showStoredContent(const QDateTime& now, const SettingsStore& store) {
    if (!m_lookResolved)
        m_fields.look = m_collaborators.storedLook(now, m_fields.installId, store);
    if (!m_fields.forecast) {
        if (std::optional<DailyContentEnvelope> stored =
                m_collaborators.storedForecast(now, store, m_fields.sign)) {
            m_fields.forecast = std::move(stored->forecast);
            m_fields.forecastStatus = std::move(stored->status);
        }
    }
}

void MiravaShellState::readProfile(const SettingsStore& store) {
    const auto text = [&store](const QString& key, const QString& fallback) {
        return store.text(key).value_or(fallback);
    };
    // Texts the user types are held to the editors' limits: a longer stored
    // value (from an older build or another program) is used cut, so that no
    // screen has to lay out megabytes.
    const auto limitedText = [&store](const QString& key, int maxLength) {
        return clampedText(store.text(key).value_or(QString()), maxLength);
    };
    m_fields.userName = limitedText(shell_keys::name, profile_text_limits::userName);
    m_fields.assistantName =
        limitedText(shell_keys::assistantName, profile_text_limits::assistantName);
    m_fields.assistantGender = text(shell_keys::assistantGender, QString());
    m_fields.phone = limitedText(shell_keys::phone, profile_text_limits::phone);
    m_fields.vpnDeviceId = store.integer(shell_keys::vpnDeviceId);
    m_fields.birthday = text(shell_keys::birthday, QString());
    m_fields.sign = text(shell_keys::sign, u"libra"_s);
    m_fields.journalEntry =
        limitedText(shell_keys::journalEntry, profile_text_limits::journalEntry);
}

// The store keeps the damaged file beside the new one and repairs the file,
// so this is said at the one start that found the damage.
void MiravaShellState::reportDamagedSettings(const SettingsStore& store) {
    if (const std::optional<QString> keptAt = store.damagedFileKeptAt())
        notify(settingsDamageNotice(store.damageFound(), *keptAt), true);
}

void MiravaShellState::notify(const QString& text, bool lasting) {
    emit noticeRequested(text, lasting);
}

void MiravaShellState::notify(const QString& text, const QString& actionText,
                              std::function<void()> action) {
    emit actionNoticeRequested(text, actionText, action);
}

// A tick that finds the previous refresh still waiting for the tunnel lets
// it finish instead of piling another one on a slow tool.
void MiravaShellState::startRefreshTimer() {
    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setInterval(m_refreshInterval);
    connect(m_refreshTimer, &QTimer::timeout, this, [this] {
        if (!m_tickRunning)
            runDetached(tick());
    });
    m_refreshTimer->start();
}

QCoro::Task<> MiravaShellState::tick() {
    QPointer<MiravaShellState> self(this);
    m_tickRunning = true;
    try {
        co_await refreshVpn();
    } catch (...) {
        // The next tick tries again.
    }
    if (self)
        m_tickRunning = false;
}

QCoro::Task<> MiravaShellState::pause(std::chrono::milliseconds duration) const {
    const auto wait = m_pause;
    co_await wait(duration);
}

void MiravaShellState::setPendingAccess(std::shared_ptr<PendingAccessLookup> lookup) {
    m_pendingAccess = std::move(lookup);
}

QCoro::Task<QString> MiravaShellState::installationId() {
    const std::shared_ptr<const Clock> clock = m_clock;
    const std::shared_ptr<SettingsStore> store = co_await settings();
    co_return co_await ensureInstallationId(store, clock);
}

QCoro::Task<> MiravaShellState::trackEvent(QString event) {
    return trackEvent(std::move(event), nlohmann::ordered_json::object());
}

QCoro::Task<> MiravaShellState::trackEvent(QString event, nlohmann::ordered_json details) {
    QPointer<MiravaShellState> self(this);
    try {
        const NetvaneApi api = m_api;
        const QString id = co_await installationId();
        if (!self)
            co_return;
        const QString phone = m_fields.phone.trimmed();
        const std::optional<QString> phoneToSend =
            phone.isEmpty() ? std::nullopt : std::optional<QString>(phone);
        co_await api.trackMiravaEvent(event, id, phoneToSend, std::move(details));
    } catch (...) {
        // Usage events never bother the user.
    }
}

QCoro::Task<> MiravaShellState::setModuleEnabled(QString id, bool enabled) {
    QPointer<MiravaShellState> self(this);
    if (enabled)
        m_fields.enabledModules.insert(id);
    else
        m_fields.enabledModules.remove(id);
    emit changed();

    const std::shared_ptr<SettingsStore> store = co_await settings();
    if (!self)
        co_return;
    try {
        co_await storeEnabledModules(store, m_fields.enabledModules);
    } catch (const SettingsWriteError&) {
        // The screen already shows the change; the stored list catches up on
        // the next successful write.
        if (self)
            notify(saveFailedNotice());
    }
}

QCoro::Task<> MiravaShellState::toggleModule(QString id, bool enabled) {
    return setModuleEnabled(std::move(id), enabled);
}

void MiravaShellState::selectSection(const QString& id) {
    m_fields.section = id;
    emit changed();
}

QCoro::Task<> MiravaShellState::loadForecast() {
    return m_collaborators.loadForecast(QPointer<MiravaShellState>(this));
}

QCoro::Task<> MiravaShellState::refreshVpn() {
    return m_collaborators.refreshVpn(QPointer<MiravaShellState>(this));
}

QCoro::Task<> MiravaShellState::checkForUpdate() {
    QPointer<MiravaShellState> self(this);
    const auto check = m_collaborators.checkForUpdate;
    try {
        co_await check(self);
    } catch (...) {
        if (self)
            emit updateCheckEnded();
        throw;
    }
    if (self)
        emit updateCheckEnded();
}

QCoro::Task<> MiravaShellState::installUpdate() {
    return installShellUpdate(QPointer<MiravaShellState>(this));
}

void MiravaShellState::dismissUpdate() {
    if (!m_fields.update || m_fields.update->minSupportedBuild > appBuildNumber)
        return;
    m_fields.update.reset();
    emit changed();
}

} // namespace mirava
