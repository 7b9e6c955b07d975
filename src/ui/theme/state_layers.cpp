/*
 * Computes state colours either as an opaque mix or as a translucent colour.
 */
#include "theme/state_layers.h"

namespace mirava::theme {

QColor blend(Argb base, Argb overlay, double opacity) {
    const QColor b = color(base);
    const QColor o = color(overlay);
    // Opacity 0 gives x and 1 gives y; 100 towards 200 at 0.08 gives 108.
    const auto mix = [opacity](int x, int y) { return qRound(x + (y - x) * opacity); };
    return QColor(mix(b.red(), o.red()), mix(b.green(), o.green()), mix(b.blue(), o.blue()));
}

QColor withAlpha(Argb argb, double opacity) {
    QColor c = color(argb);
    c.setAlphaF(static_cast<float>(opacity));
    return c;
}

} // namespace mirava::theme
