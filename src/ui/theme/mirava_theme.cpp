#include "theme/mirava_theme.h"

namespace mirava::theme {

const ColorScheme& scheme()
{
    static const ColorScheme s = [] {
        ColorScheme c = lightTonalSpotScheme(seed);
        c.surface = theme::surface;
        return c;
    }();
    return s;
}

} // namespace mirava::theme
