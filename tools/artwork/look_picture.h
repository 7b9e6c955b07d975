#pragma once

#include "garments.h"

#include <QColor>
#include <QImage>
#include <QList>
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

// The look's picture, 3:2, `width` pixels wide.
QImage renderLookPicture(const LookPicture& look, int width);

} // namespace mirava::artwork
