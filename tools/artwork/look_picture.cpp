/*
 * Keeps the reserve looks in a static table and paints one of them as an opaque 3:2 image.
 * renderLookPicture scales its painter to the design grid, so the helpers here place everything in
 * design units whatever the output width. It lays down the backdrop first, then the garments in
 * list order, then the colour dots on top. The stars are seeded from the look's place in the
 * table, so the same look comes out alike on every run. The painted dots and the rectangle from
 * swatchArea rest on the same constants and colour list and must keep doing so.
 */
#include "look_picture.h"

#include "ornaments.h"
#include "palette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace mirava::artwork {

using namespace Qt::StringLiterals;

namespace {

// The step is smaller than a dot's diameter (15 against 18), so neighbours overlap by 3 units and
// each later dot lies over the one before it.
constexpr qreal swatchRadius = 9;
constexpr qreal swatchStep = 15;
// Centre of the leftmost dot, (28, 292) on the grid; the row grows to the right from here.
const QPointF firstSwatch(28, lookDesignHeight - 28);

const QColor goldMetal{0xCF, 0xA8, 0x5C};
const QColor silverMetal{0xC4, 0xC8, 0xCE};

// Fades from `opacity` at the centre through 55 % of it at 0.6 of the radius to nothing at the
// edge, so the circle shows no rim. With opacity 0.30 and radius 190 the alpha is 0.165 at 114
// units. The painter keeps the gradient brush and the missing pen afterwards, so whatever is drawn
// next must set its own.
void softPatch(QPainter& p, QPointF centre, qreal radius, const QColor& color, qreal opacity) {
    QRadialGradient patch(centre, radius);
    patch.setColorAt(0, withAlpha(color, opacity));
    patch.setColorAt(0.6, withAlpha(color, opacity * 0.55));
    patch.setColorAt(1, withAlpha(color, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(patch);
    p.drawEllipse(centre, radius, radius);
}

void paintBackdrop(QPainter& p, const LookPicture& look, int index) {
    QLinearGradient paper(0, 0, lookDesignWidth, lookDesignHeight);
    // The factors are percentages: the paper runs from 4 % lighter at the top left to about 4 %
    // darker at the bottom right.
    paper.setColorAt(0, look.background.lighter(104));
    paper.setColorAt(1, look.background.darker(104));
    p.fillRect(QRectF(0, 0, lookDesignWidth, lookDesignHeight), paper);
    softPatch(p, QPointF(130, 150), 190, look.glow, 0.30);
    softPatch(p, QPointF(400, 260), 130, look.second, 0.26);

    // Without this the ring would be filled with the gradient left over from softPatch.
    p.setBrush(Qt::NoBrush);
    p.setPen(linePen(withAlpha(look.glow, 0.35), 0.7));
    p.drawEllipse(QPointF(130, 150), 128, 128);

    // The table index picks the star pattern, so moving a look to another place in the table
    // changes its stars.
    Sequence sequence(quint32(index) + 31);
    scatterStars(p, QRectF(12, 12, lookDesignWidth - 24, lookDesignHeight - 24), 26, sequence,
                 withAlpha(gold, 0.7), 1.1);
}

// Distinct piece colours in order of first appearance. The black-silver look has four pieces but
// two share silverMetal, so it gets three dots.
QList<QColor> swatchColors(const LookPicture& look) {
    QList<QColor> colors;
    for (const Garment& piece : look.pieces) {
        if (!colors.contains(piece.color)) {
            colors.append(piece.color);
        }
    }
    return colors;
}

void paintSwatches(QPainter& p, const LookPicture& look) {
    const QList<QColor> colors = swatchColors(look);
    for (qsizetype i = 0; i < colors.size(); ++i) {
        p.setPen(linePen(ivory, 1.6));
        p.setBrush(colors[i]);
        p.drawEllipse(firstSwatch + QPointF(qreal(i) * swatchStep, 0), swatchRadius, swatchRadius);
    }
}

} // namespace

// The table is built on the first call and lives until the program ends, so references into it
// stay valid. `file` works as a key: it finds the star seed here, matches a look on the sheet and
// names the output picture, so it has to be unique. Pieces are painted as listed, so a later piece
// covers an earlier one where they overlap.
const QList<LookPicture>& lookPictures() {
    using enum GarmentKind;
    static const QList<LookPicture> looks{
        {u"burgundy-ivory"_s,
         QColor(0xF4, 0xEE, 0xE6),
         wine,
         QColor(0xE9, 0xDC, 0xC6),
         {{Shirt, QColor(0x7A, 0x2A, 0x3F), QPointF(138, 152), 1.15, -6, true},
          {WideTrousers, QColor(0xF1, 0xE8, 0xD8), QPointF(318, 162), 1.12, 4},
          {CuffBracelet, goldMetal, QPointF(430, 72), 0.9, -8}}},
        {u"black-silver"_s,
         QColor(0xEE, 0xEB, 0xE8),
         QColor(0x2A, 0x2A, 0x2E),
         QColor(0xB9, 0xBE, 0xC6),
         {{Jacket, QColor(0x1D, 0x1C, 0x20), QPointF(132, 158), 1.2, -5},
          {DrapedTop, QColor(0x3B, 0x3A, 0x42), QPointF(290, 168), 1.3, 5, true},
          {Earrings, silverMetal, QPointF(412, 100), 1.2, 0},
          {Ring, silverMetal, QPointF(416, 226), 1.1, 12}}},
        {u"cashmere-camel"_s,
         QColor(0xF3, 0xEC, 0xE2),
         QColor(0xB9, 0x8B, 0x5A),
         QColor(0xE6, 0xD9, 0xC6),
         {{LongJacket, QColor(0xB7, 0x88, 0x56), QPointF(96, 150), 0.92, -4},
          {Turtleneck, QColor(0xF4, 0xEC, 0xDF), QPointF(222, 146), 0.92, 2},
          {WideTrousers, QColor(0xE2, 0xD5, 0xC1), QPointF(350, 140), 0.88, 4},
          {Loafers, QColor(0x3B, 0x2A, 0x22), QPointF(408, 266), 0.7, -6}}},
        {u"emerald-aubergine"_s,
         QColor(0xEF, 0xE9, 0xEA),
         QColor(0x4A, 0x2A, 0x45),
         QColor(0x1F, 0x6B, 0x52),
         {{MidiDress, QColor(0x1E, 0x6A, 0x51), QPointF(214, 150), 1.08, -3, true},
          {Bangle, goldMetal, QPointF(372, 98), 1.0, -6},
          {Earrings, goldMetal, QPointF(376, 212), 0.7, 8}}},
        {u"navy-dawn"_s,
         QColor(0xF3, 0xEE, 0xEE),
         QColor(0x1F, 0x2A, 0x44),
         QColor(0xF0, 0xC6, 0xB4),
         {{Jacket, QColor(0x22, 0x2D, 0x4A), QPointF(106, 150), 1.0, -5},
          {LooseBlouse, QColor(0xAE, 0xC8, 0xE2), QPointF(244, 142), 0.92, 3},
          {Trousers, QColor(0x25, 0x30, 0x4E), QPointF(372, 158), 1.0, 5},
          {Ring, silverMetal, QPointF(446, 62), 1.2, -10}}},
        {u"rose-oxblood"_s,
         QColor(0xF5, 0xED, 0xEB),
         QColor(0xD4, 0xA2, 0xA3),
         QColor(0x5E, 0x1A, 0x22),
         {{Coat, QColor(0xD6, 0xA8, 0xA6), QPointF(120, 150), 1.0, -4},
          {MidiDress, QColor(0x5C, 0x1B, 0x24), QPointF(284, 150), 1.0, 4, true},
          {Clutch, QColor(0x6E, 0x22, 0x33), QPointF(412, 236), 0.78, -8}}},
        {u"ivory-stone"_s,
         QColor(0xEA, 0xE5, 0xDD),
         QColor(0xF8, 0xF3, 0xEA),
         QColor(0xB8, 0xAC, 0x9B),
         {{SleevelessTop, QColor(0xF7, 0xF1, 0xE6), QPointF(128, 146), 1.2, -6},
          {AsymmetricSkirt, QColor(0xE4, 0xDB, 0xCD), QPointF(280, 158), 1.1, 3},
          {Sandals, QColor(0xC3, 0xA8, 0x86), QPointF(418, 212), 0.8, 10},
          {Ring, goldMetal, QPointF(424, 76), 0.9, 0}}},
        {u"cobalt-tobacco"_s,
         QColor(0xF2, 0xED, 0xE6),
         QColor(0x8A, 0x5A, 0x33),
         QColor(0x1F, 0x47, 0xA8),
         {{Shirt, QColor(0x8C, 0x5B, 0x34), QPointF(138, 152), 1.15, -6, true},
          {HighWaistTrousers, QColor(0x22, 0x4B, 0xB0), QPointF(312, 164), 1.1, 4},
          {CuffBracelet, goldMetal, QPointF(430, 72), 0.9, -8}}},
    };
    return looks;
}

QImage renderLookPicture(const LookPicture& look, int width) {
    // Integer division rounds down: 1080 gives 720, while 100 gives 66 and the two scale factors
    // below then differ slightly. A width below 2 gives height 0 and a null image.
    const int height = width * 2 / 3;
    // QImage leaves new pixels uninitialised; the opaque paper fill in paintBackdrop is what
    // covers them all, so it has to come first.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    p.scale(width / lookDesignWidth, height / lookDesignHeight);
    // Finds the look's place by file name. A look that is not in the table ends with the table's
    // size, which is still a usable seed.
    int index = 0;
    for (const LookPicture& other : lookPictures()) {
        if (other.file == look.file) {
            break;
        }
        ++index;
    }
    paintBackdrop(p, look, index);
    for (const Garment& piece : look.pieces) {
        paintGarment(p, piece);
    }
    paintSwatches(p, look);
    return image;
}

// Bounds of the dots without the outer half of their outline. Three colours give a span of 30, so
// the area starts at (19, 283) and measures 48 by 18. The sum assumes a look with at least one
// piece.
QRectF swatchArea(const LookPicture& look) {
    const qreal span = qreal(swatchColors(look).size() - 1) * swatchStep;
    return QRectF(firstSwatch.x() - swatchRadius, firstSwatch.y() - swatchRadius,
                  span + 2 * swatchRadius, 2 * swatchRadius);
}

} // namespace mirava::artwork
