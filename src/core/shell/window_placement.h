#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QRect>
#include <QSize>
#include <memory>
#include <optional>

namespace mirava {

class SettingsKinds;
class SettingsStore;

// Where the window was and how large, between starts. `geometry` is the
// window's normal (not maximised) area in desktop coordinates.
struct WindowPlacement {
    QRect geometry;
    bool maximized = false;

    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// The placement stored at the last close; none when nothing usable is
// stored (a key missing, or a size that is not positive).
std::optional<WindowPlacement> storedWindowPlacement(const SettingsStore& store);

// Adds the kinds of the placement's keys.
void describeWindowPlacementKeys(SettingsKinds& kinds);

// Stores the placement, all its keys in one save.
QCoro::Task<> storeWindowPlacement(std::shared_ptr<SettingsStore> store, WindowPlacement placement);

// `geometry` moved, and where needed shrunk (never below `minimum`), so that
// the user can reach it on one of the screens' available areas
// (`screens`, the first being the primary). A window whose title strip
// shows enough of itself on some screen stays where it is; any other is
// centred on the screen it overlaps most, else on the primary screen.
// Without screens the geometry is returned as it is.
QRect placedOnScreens(const QRect& geometry, const QList<QRect>& screens, const QSize& minimum);

} // namespace mirava
