#include "look_picture.h"

#include "ornaments.h"
#include "palette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace mirava::artwork {

using namespace Qt::StringLiterals;

namespace {

// Pictures are designed on a 480 × 320 grid and scaled to the output size.
constexpr qreal designWidth = 480;
constexpr qreal designHeight = 320;

const QColor goldMetal{0xCF, 0xA8, 0x5C};
const QColor silverMetal{0xC4, 0xC8, 0xCE};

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
    QLinearGradient paper(0, 0, designWidth, designHeight);
    paper.setColorAt(0, look.background.lighter(104));
    paper.setColorAt(1, look.background.darker(104));
    p.fillRect(QRectF(0, 0, designWidth, designHeight), paper);
    softPatch(p, QPointF(130, 150), 190, look.glow, 0.30);
    softPatch(p, QPointF(400, 260), 130, look.second, 0.26);

    p.setBrush(Qt::NoBrush);
    p.setPen(linePen(withAlpha(look.glow, 0.35), 0.7));
    p.drawEllipse(QPointF(130, 150), 128, 128);

    Sequence sequence(quint32(index) + 31);
    scatterStars(p, QRectF(12, 12, designWidth - 24, designHeight - 24), 26, sequence,
                 withAlpha(gold, 0.7), 1.1);
}

void paintSwatches(QPainter& p, const LookPicture& look) {
    QList<QColor> colors;
    for (const Garment& piece : look.pieces) {
        if (!colors.contains(piece.color)) {
            colors.append(piece.color);
        }
    }
    const QPointF start(28, designHeight - 28);
    for (qsizetype i = 0; i < colors.size(); ++i) {
        const QPointF at = start + QPointF(qreal(i) * 15, 0);
        p.setPen(linePen(ivory, 1.6));
        p.setBrush(colors[i]);
        p.drawEllipse(at, 9, 9);
    }
}

} // namespace

const QList<LookPicture>& lookPictures() {
    using enum GarmentKind;
    static const QList<LookPicture> looks{
        {u"burgundy-ivory"_s,
         QColor(0xF4, 0xEE, 0xE6),
         wine,
         QColor(0xE9, 0xDC, 0xC6),
         {{WideTrousers, QColor(0xF1, 0xE8, 0xD8), QPointF(300, 168), 1.25, 5},
          {Shirt, QColor(0x7A, 0x2A, 0x3F), QPointF(160, 150), 1.3, -8, true},
          {Bracelet, goldMetal, QPointF(410, 84), 0.95, 0}}},
        {u"black-silver"_s,
         QColor(0xEE, 0xEB, 0xE8),
         QColor(0x2A, 0x2A, 0x2E),
         QColor(0xB9, 0xBE, 0xC6),
         {{Jacket, QColor(0x1D, 0x1C, 0x20), QPointF(150, 152), 1.3, -6},
          {DrapedTop, QColor(0x3B, 0x3A, 0x42), QPointF(292, 168), 1.25, 6, true},
          {Earrings, silverMetal, QPointF(400, 96), 1.2, 0},
          {Ring, silverMetal, QPointF(410, 220), 1.1, 12}}},
        {u"cashmere-camel"_s,
         QColor(0xF3, 0xEC, 0xE2),
         QColor(0xB9, 0x8B, 0x5A),
         QColor(0xE6, 0xD9, 0xC6),
         {{LongJacket, QColor(0xB7, 0x88, 0x56), QPointF(118, 160), 1.15, -5},
          {Turtleneck, QColor(0xF4, 0xEC, 0xDF), QPointF(236, 146), 1.05, 3},
          {WideTrousers, QColor(0xE2, 0xD5, 0xC1), QPointF(342, 160), 1.1, 4},
          {Loafers, QColor(0x3B, 0x2A, 0x22), QPointF(434, 214), 0.8, 14}}},
        {u"emerald-aubergine"_s,
         QColor(0xEF, 0xE9, 0xEA),
         QColor(0x4A, 0x2A, 0x45),
         QColor(0x1F, 0x6B, 0x52),
         {{MidiDress, QColor(0x1E, 0x6A, 0x51), QPointF(214, 158), 1.3, -3, true},
          {Bracelet, goldMetal, QPointF(368, 92), 0.85, 0},
          {Earrings, goldMetal, QPointF(372, 206), 1.0, 8}}},
        {u"navy-dawn"_s,
         QColor(0xF3, 0xEE, 0xEE),
         QColor(0x1F, 0x2A, 0x44),
         QColor(0xF0, 0xC6, 0xB4),
         {{Jacket, QColor(0x22, 0x2D, 0x4A), QPointF(128, 150), 1.25, -6},
          {LooseBlouse, QColor(0xAE, 0xC8, 0xE2), QPointF(252, 142), 1.05, 4},
          {Trousers, QColor(0x25, 0x30, 0x4E), QPointF(356, 168), 1.15, 6},
          {Ring, silverMetal, QPointF(440, 76), 1.2, -10}}},
        {u"rose-oxblood"_s,
         QColor(0xF5, 0xED, 0xEB),
         QColor(0xD4, 0xA2, 0xA3),
         QColor(0x5E, 0x1A, 0x22),
         {{Coat, QColor(0xD6, 0xA8, 0xA6), QPointF(136, 152), 1.15, -5},
          {MidiDress, QColor(0x5C, 0x1B, 0x24), QPointF(290, 156), 1.15, 4, true},
          {Clutch, QColor(0x6E, 0x22, 0x33), QPointF(410, 236), 0.9, -8}}},
        {u"ivory-stone"_s,
         QColor(0xEA, 0xE5, 0xDD),
         QColor(0xF8, 0xF3, 0xEA),
         QColor(0xB8, 0xAC, 0x9B),
         {{SleevelessTop, QColor(0xF7, 0xF1, 0xE6), QPointF(150, 146), 1.3, -6},
          {AsymmetricSkirt, QColor(0xE4, 0xDB, 0xCD), QPointF(290, 170), 1.45, 5},
          {Sandals, QColor(0xC3, 0xA8, 0x86), QPointF(420, 208), 0.8, 12},
          {Ring, goldMetal, QPointF(420, 76), 0.9, 0}}},
        {u"cobalt-tobacco"_s,
         QColor(0xF2, 0xED, 0xE6),
         QColor(0x8A, 0x5A, 0x33),
         QColor(0x1F, 0x47, 0xA8),
         {{Shirt, QColor(0x8C, 0x5B, 0x34), QPointF(160, 150), 1.3, -7, true},
          {Trousers, QColor(0x22, 0x4B, 0xB0), QPointF(306, 168), 1.25, 5},
          {Bracelet, goldMetal, QPointF(418, 84), 0.95, 0}}},
    };
    return looks;
}

QImage renderLookPicture(const LookPicture& look, int width) {
    const int height = width * 2 / 3;
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    p.scale(width / designWidth, height / designHeight);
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

} // namespace mirava::artwork
