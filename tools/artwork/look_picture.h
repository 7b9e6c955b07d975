#pragma once

#include "garments.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

namespace mirava::artwork {

// One reserve look as its picture shows it: the pieces laid out flat on a
// background in the look's own colours.
struct LookPicture {
    QString file; // picture file name without extension
    QColor background;
    QColor glow;   // the large soft patch of the look's main colour
    QColor second; // a smaller patch of its second colour
    QList<Garment> pieces;
};

// The eight reserve looks in their order.
const QList<LookPicture>& lookPictures();

// Pictures are designed on a 480 × 320 grid and scaled to the output size.
inline constexpr qreal lookDesignWidth = 480;
inline constexpr qreal lookDesignHeight = 320;

// The look's picture, 3:2, `width` pixels wide.
QImage renderLookPicture(const LookPicture& look, int width);

// Where the row of colour dots sits, in design units.
QRectF swatchArea(const LookPicture& look);

} // namespace mirava::artwork
