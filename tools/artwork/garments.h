#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>

namespace mirava::artwork {

// The pieces a look picture can lay out, seen flat from above.
enum class GarmentKind {
    Shirt,
    LooseBlouse,
    Turtleneck,
    DrapedTop,
    SleevelessTop,
    Jacket,
    LongJacket,
    Coat,
    Trousers,
    HighWaistTrousers,
    WideTrousers,
    MidiDress,
    AsymmetricSkirt,
    CuffBracelet,
    Bangle,
    Earrings,
    Ring,
    Clutch,
    Loafers,
    Sandals,
};

// One piece placed on the picture: centre, scale and turn in degrees.
struct Garment {
    GarmentKind kind;
    QColor color;
    QPointF centre;
    qreal scale = 1;
    qreal rotation = 0;
    bool satin = false; // a soft diagonal sheen
};

// Paints the piece with a soft shadow, a gentle light-to-shade fill, its
// overlaid parts and its seams. Clothes are about 160 to 220 units tall at
// scale 1.
void paintGarment(QPainter& painter, const Garment& garment);

// The area the piece covers where it is placed (its shadow aside).
QPainterPath garmentOutline(const Garment& garment);

} // namespace mirava::artwork
