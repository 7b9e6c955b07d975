/*
 * Carries a window's position and size between runs as integer settings and fits them to the
 * screens now present. Reading takes the four geometry numbers together or not at all, and returns
 * them without looking at any screen. placedOnScreens does that separately: it keeps a window
 * whose title strip can be grabbed, and otherwise resizes and centres it.
 */
#include "shell/window_placement.h"

#include "platform/settings_store.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace mirava {
namespace {

namespace keys {
const QString left = u"mirava_window_left"_s;
const QString top = u"mirava_window_top"_s;
const QString width = u"mirava_window_width"_s;
const QString height = u"mirava_window_height"_s;
const QString maximized = u"mirava_window_maximized"_s;
} // namespace keys

// The top band of the window that must be visible to grab and move it.
constexpr int titleStripHeight = 32;
// How much of that band must show, across and at least.
constexpr int reachableWidth = 96;

// Window coordinates beyond this are not a desktop position.
constexpr qint64 largestCoordinate = 1 << 20;

// The range is checked on the 64-bit value, before the cast, so a huge stored number is refused
// instead of wrapping into a plausible int.
std::optional<int> coordinate(const SettingsStore& store, const QString& key) {
    const std::optional<qint64> value = store.integer(key);
    if (!value || *value < -largestCoordinate || *value > largestCoordinate)
        return std::nullopt;
    return int(*value);
}

// Widened before multiplying: 50000 by 50000 would already overflow an int.
qint64 overlapArea(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

// With a screen starting at 0, an 800 wide window at left -700 shows 100 pixels of its strip and
// passes; at -710 it shows 90 and fails.
bool reachableOn(const QRect& geometry, const QRect& screen) {
    const QRect titleStrip(geometry.left(), geometry.top(), geometry.width(),
                           std::min(titleStripHeight, geometry.height()));
    const QRect shown = titleStrip.intersected(screen);
    // A window narrower than reachableWidth must show its whole width. The strip's top edge must
    // be on the screen too, so a window pushed above it fails.
    return !shown.isEmpty() && shown.width() >= std::min(reachableWidth, geometry.width()) &&
           shown.top() == titleStrip.top();
}

} // namespace

void describeWindowPlacementKeys(SettingsKinds& kinds) {
    for (const QString& key : {keys::left, keys::top, keys::width, keys::height, keys::maximized})
        kinds.key(key, SettingsKind::integer);
}

std::optional<WindowPlacement> storedWindowPlacement(const SettingsStore& store) {
    const std::optional<int> left = coordinate(store, keys::left);
    const std::optional<int> top = coordinate(store, keys::top);
    const std::optional<int> width = coordinate(store, keys::width);
    const std::optional<int> height = coordinate(store, keys::height);
    if (!left || !top || !width || !height || *width <= 0 || *height <= 0)
        return std::nullopt;
    // Unlike the geometry, a missing maximized flag does not void the placement; it reads as not
    // maximised.
    return WindowPlacement{QRect(*left, *top, *width, *height),
                           store.integer(keys::maximized).value_or(0) != 0};
}

// Both parameters are taken by value so that they live in the coroutine's frame until the save
// ends.
QCoro::Task<> storeWindowPlacement(std::shared_ptr<SettingsStore> store,
                                   WindowPlacement placement) {
    SettingsChanges changes;
    changes.setInteger(keys::left, placement.geometry.left())
        .setInteger(keys::top, placement.geometry.top())
        .setInteger(keys::width, placement.geometry.width())
        .setInteger(keys::height, placement.geometry.height())
        .setInteger(keys::maximized, placement.maximized ? 1 : 0);
    co_await store->apply(std::move(changes));
}

QRect placedOnScreens(const QRect& geometry, const QList<QRect>& screens, const QSize& minimum) {
    if (screens.isEmpty())
        return geometry;
    for (const QRect& screen : screens) {
        if (reachableOn(geometry, screen))
            return geometry;
    }
    const auto most = std::max_element(
        screens.begin(), screens.end(), [&geometry](const QRect& a, const QRect& b) {
            return overlapArea(geometry, a) < overlapArea(geometry, b);
        });
    // max_element yields a screen even when nothing overlaps, hence the test for a positive area.
    const QRect screen = overlapArea(geometry, *most) > 0 ? *most : screens.first();
    // The inner max keeps clamp's upper bound from falling below its lower one. With a minimum of
    // 800, a width of 3000 becomes 1920 on a 1920 screen but 800 on a 600 one, where centring
    // gives left -100 and the last step moves it to 0.
    const QSize size(
        std::clamp(geometry.width(), minimum.width(), std::max(minimum.width(), screen.width())),
        std::clamp(geometry.height(), minimum.height(),
                   std::max(minimum.height(), screen.height())));
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(screen.center());
    // A screen smaller than the minimum size keeps the title strip on it.
    placed.moveTop(std::max(placed.top(), screen.top()));
    placed.moveLeft(std::max(placed.left(), screen.left()));
    return placed;
}

} // namespace mirava
