#pragma once

#include "theme/mirava_theme.h"

#include <QColor>

namespace mirava::theme {

// `base` with `overlay` laid over it at `opacity` (Material state layers).
QColor blend(Argb base, Argb overlay, double opacity);

// `argb` at `opacity`.
QColor withAlpha(Argb argb, double opacity);

} // namespace mirava::theme
