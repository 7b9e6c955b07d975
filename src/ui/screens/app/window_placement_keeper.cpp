#include "screens/app/window_placement_keeper.h"

#include "async/detached.h"
#include "platform/settings_store.h"
#include "shell/application_settings.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace mirava {
namespace {

// The primary screen first, as placedOnScreens expects.
QList<QRect> availableScreenAreas() {
    QList<QRect> areas;
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        areas.append(primary->availableGeometry());
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            areas.append(screen->availableGeometry());
    }
    return areas;
}

// The store is the one the shell uses (already open by the time the window
// closes), so the write joins its queue of saves.
QCoro::Task<> savePlacement(QString settingsPath, WindowPlacement placement) {
    const std::shared_ptr<SettingsStore> store = co_await openApplicationSettings(settingsPath);
    co_await storeWindowPlacement(store, placement);
}

} // namespace

WindowPlacementKeeper::WindowPlacementKeeper(QWidget& window, QString settingsPath)
    : QObject(&window), m_window(window), m_settingsPath(std::move(settingsPath)) {
    m_window.installEventFilter(this);
}

QCoro::Task<> WindowPlacementKeeper::restoreAndShow() {
    QPointer<WindowPlacementKeeper> self(this);
    // Held until the window is shown: start-up, which begins then, finds the
    // store open instead of reading the file again.
    std::shared_ptr<SettingsStore> store;
    try {
        store = co_await openApplicationSettings(m_settingsPath);
    } catch (const SettingsOpenError&) {
        // Start-up reports the unreadable store itself.
    }
    if (!self)
        co_return;
    const std::optional<WindowPlacement> placement =
        store ? storedWindowPlacement(*store) : std::nullopt;
    if (placement)
        apply(*placement);
    else
        m_window.show();
}

void WindowPlacementKeeper::apply(const WindowPlacement& placement) {
    m_window.setGeometry(
        placedOnScreens(placement.geometry, availableScreenAreas(), m_window.minimumSize()));
    if (placement.maximized)
        m_window.showMaximized();
    else
        m_window.show();
}

WindowPlacement WindowPlacementKeeper::current() const {
    return WindowPlacement{m_window.normalGeometry(), m_window.isMaximized()};
}

bool WindowPlacementKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_window && event->type() == QEvent::Close)
        runDetached(savePlacement(m_settingsPath, current()));
    return QObject::eventFilter(watched, event);
}

} // namespace mirava
