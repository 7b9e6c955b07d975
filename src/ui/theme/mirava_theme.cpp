#include "theme/mirava_theme.h"

namespace mirava::theme {

// Tonal spot (contrast 0) from `seed` with exactly one role replaced: `surface`
// becomes the warm off-white 0xFFF6F2ED. Every other role keeps its computed
// value, `background` included (0xFFFFF8F7, neutral tone 98): Material 3 has no
// notion of overriding a role, so only the role the design names is changed.
// The window/base background of the QPalette uses theme::surface directly (see
// application_theme.cpp), so widgets should paint page backgrounds with
// scheme().surface, not scheme().background.
const ColorScheme& scheme() {
    static const ColorScheme s = [] {
        ColorScheme c = lightTonalSpotScheme(seed);
        c.surface = theme::surface;
        return c;
    }();
    return s;
}

} // namespace mirava::theme
