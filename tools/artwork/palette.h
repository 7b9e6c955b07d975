#pragma once

#include <QColor>

namespace mirava::artwork {

// The colours every picture is built on: the application's wine accent and
// its warm neutrals, with a muted gold for fine lines.
inline const QColor wine{0x7A, 0x30, 0x45};
inline const QColor wineLight{0x9A, 0x4A, 0x62};
inline const QColor wineDeep{0x4E, 0x1B, 0x2B};
inline const QColor ivory{0xF6, 0xF2, 0xED};
inline const QColor linen{0xEC, 0xE3, 0xD9};
inline const QColor sand{0xE8, 0xE0, 0xD9};
inline const QColor gold{0xC9, 0xA4, 0x6A};
inline const QColor ink{0x17, 0x17, 0x17};
inline const QColor greyText{0x6F, 0x6B, 0x67};

// `color` with the alpha `opacity` (0 to 1).
inline QColor withAlpha(QColor color, qreal opacity) {
    color.setAlphaF(float(opacity));
    return color;
}

} // namespace mirava::artwork
