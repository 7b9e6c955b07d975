/*
 * Draws one emblem per major arcana card as fixed-coordinate line work around the origin, with y
 * growing downwards as in QPainter's default system. drawTarotEmblem looks the file name up in a
 * static table and runs the drawing function found there between a save and a restore of the
 * painter. The drawing functions paint from back to front, so the order of their calls decides
 * what covers what. They share three painting helpers that set both pen and brush before drawing,
 * and path builders that return geometry without touching the painter. Placing and scaling are
 * left to the transform the caller has set.
 */
#include "tarot_emblems.h"

#include "garment_shape.h"
#include "ornaments.h"
#include "palette.h"

#include <QHash>
#include <QtMath>
#include <functional>
#include <stdexcept>

namespace mirava::artwork {
namespace {

const QColor line = ivory;
const QColor accent = gold;
// Mostly transparent, so a washed shape tints what lies under it instead of hiding it.
const QColor wash = withAlpha(ivory, 0.14);

// Clears the brush because drawPath also fills, and an open path would be filled as if a straight
// line closed it.
void stroke(QPainter& p, const QPainterPath& path, const QColor& color = line, qreal width = 2.2) {
    p.setPen(linePen(color, width));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// An open path is filled as if closed, but its outline stays open. The stem and foot of a cup are
// bare lines without area, so they are only stroked.
void fillAndStroke(QPainter& p, const QPainterPath& path, const QColor& fill,
                   const QColor& color = line, qreal width = 2.2) {
    p.setPen(linePen(color, width));
    p.setBrush(fill);
    p.drawPath(path);
}

// Without a pen the shape keeps its exact size; an outline would add half its width all round.
void fill(QPainter& p, const QPainterPath& path, const QColor& color) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(path);
}

QPainterPath circle(QPointF centre, qreal radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath segment(QPointF from, QPointF to) {
    QPainterPath path(from);
    path.lineTo(to);
    return path;
}

// Short rays around a disc.
void rays(QPainter& p, QPointF centre, qreal from, qreal to, int count, const QColor& color,
          qreal width = 1.6, qreal phase = 0) {
    // Angle 0 points right and, with y downwards, growing angles turn clockwise. `phase` is in
    // radians and turns the whole set: 8 rays are 45° apart, so a phase of M_PI / 8 moves them
    // halfway into the gaps.
    p.setPen(linePen(color, width));
    for (int i = 0; i < count; ++i) {
        const qreal angle = phase + 2 * M_PI * i / count;
        const QPointF direction(qCos(angle), qSin(angle));
        p.drawLine(centre + direction * from, centre + direction * to);
    }
}

// A five-petal rose with a heart of gold.
void rose(QPainter& p, QPointF centre, qreal radius) {
    fillAndStroke(p, flowerPath(centre, radius, 5), wash, line, 1.8);
    fill(p, circle(centre, radius * 0.28), accent);
}

// A spiral of `turns` turns shrinking from `radius`, starting at `angle`.
QPainterPath spiral(QPointF centre, qreal radius, qreal angle, qreal turns, int direction) {
    QPainterPath path;
    constexpr int steps = 80;
    for (int i = 0; i <= steps; ++i) {
        // The cast keeps this from being an integer division, which would give 0 for every step
        // but the last.
        const qreal t = qreal(i) / steps;
        const qreal a = angle + direction * 2 * M_PI * turns * t;
        const QPointF point = centre + QPointF(qCos(a), qSin(a)) * radius * (1 - 0.8 * t);
        if (i == 0) {
            path.moveTo(point);
        } else {
            path.lineTo(point);
        }
    }
    return path;
}

QPainterPath cup(QPointF rimCentre, qreal halfWidth) {
    QPainterPath path(rimCentre + QPointF(-halfWidth, 0));
    path.cubicTo(rimCentre + QPointF(-halfWidth, halfWidth * 1.3),
                 rimCentre + QPointF(halfWidth, halfWidth * 1.3),
                 rimCentre + QPointF(halfWidth, 0));
    path.closeSubpath();
    path.moveTo(rimCentre + QPointF(0, halfWidth * 0.98));
    path.lineTo(rimCentre + QPointF(0, halfWidth * 1.6));
    path.moveTo(rimCentre + QPointF(-halfWidth * 0.55, halfWidth * 1.65));
    path.lineTo(rimCentre + QPointF(halfWidth * 0.55, halfWidth * 1.65));
    return path;
}

// Each wave is one cubic that first rises above `y` and then dips below it. Both ends have the
// same slope, so the waves join without a corner. The curve swings by only about 0.29 of
// `amplitude`: an amplitude of 3 gives less than 1 unit each way.
QPainterPath wavyLine(qreal left, qreal right, qreal y, qreal amplitude, int waves) {
    QPainterPath path(QPointF(left, y));
    const qreal step = (right - left) / waves;
    for (int i = 0; i < waves; ++i) {
        const qreal x = left + step * i;
        path.cubicTo(QPointF(x + step * 0.3, y - amplitude), QPointF(x + step * 0.7, y + amplitude),
                     QPointF(x + step, y));
    }
    return path;
}

void fool(QPainter& p) {
    fill(p, circle(QPointF(46, -52), 15), accent);
    rays(p, QPointF(46, -52), 21, 30, 12, accent, 1.4);
    stroke(p, polyline({QPointF(-84, 58), QPointF(22, 58), QPointF(34, 64), QPointF(38, 88)}));
    QPainterPath path(QPointF(-70, 50));
    path.cubicTo(QPointF(-50, 20), QPointF(-30, 40), QPointF(-14, 18));
    // The pen is set by hand to get a dotted line. The path is open and must not be filled; that
    // relies on the stroke call before it having left the painter without a brush.
    p.setPen(QPen(withAlpha(line, 0.7), 1.4, Qt::DotLine, Qt::RoundCap));
    p.drawPath(path);
    stroke(p, segment(QPointF(-10, 40), QPointF(-4, -10)), line, 1.8);
    // Two curves that end where they began, so the leaf needs no closeSubpath.
    QPainterPath leaf(QPointF(-7, 22));
    leaf.quadTo(QPointF(-26, 14), QPointF(-28, 2));
    leaf.quadTo(QPointF(-12, 6), QPointF(-7, 22));
    fillAndStroke(p, leaf, wash, line, 1.4);
    rose(p, QPointF(-4, -24), 22);
}

void magician(QPainter& p) {
    stroke(p, lemniscatePath(QPointF(0, -62), 34), accent, 2.6);
    stroke(p, segment(QPointF(0, -28), QPointF(0, 46)), line, 3.0);
    fill(p, circle(QPointF(0, -28), 5), line);
    fill(p, circle(QPointF(0, 46), 5), line);
    fillAndStroke(p, cup(QPointF(-52, 30), 15), wash, line, 1.8);
    fillAndStroke(p, circle(QPointF(52, 40), 15), wash, line, 1.8);
    // The star's 12 stays inside the disc's radius of 15, so the disc must be drawn first to lie
    // beneath it.
    stroke(p, starPath(QPointF(52, 40), 12, 4.6, 5), accent, 1.3);
    stroke(p, segment(QPointF(-40, 78), QPointF(40, 78)), withAlpha(line, 0.6), 1.2);
}

void highPriestess(QPainter& p) {
    // The pillars mirror each other, at -70 to -54 and 54 to 70, but the left one is filled and
    // the right one only outlined. Their caps overhang by 5 on both sides.
    const QRectF left(-70, -72, 16, 150);
    const QRectF right(54, -72, 16, 150);
    // addRect returns nothing, so a lambda called on the spot builds the path and hands it over as
    // an argument.
    fill(
        p,
        [&] {
            QPainterPath path;
            path.addRect(left);
            return path;
        }(),
        withAlpha(line, 0.85));
    stroke(
        p,
        [&] {
            QPainterPath path;
            path.addRect(right);
            return path;
        }(),
        line, 1.8);
    stroke(p, segment(QPointF(-75, -76), QPointF(-49, -76)), accent, 2.4);
    stroke(p, segment(QPointF(49, -76), QPointF(75, -76)), accent, 2.4);
    fill(p, crescentPath(QPointF(0, -18), 32, QPointF(14, -8)), line);
    QPainterPath scroll;
    scroll.addRoundedRect(QRectF(-18, 34, 36, 26), 4, 4);
    fillAndStroke(p, scroll, wash, line, 1.6);
    stroke(p, segment(QPointF(-10, 43), QPointF(10, 43)), line, 1.2);
    stroke(p, segment(QPointF(-10, 51), QPointF(6, 51)), line, 1.2);
}

void empress(QPainter& p) {
    for (int i = 0; i < 12; ++i) {
        // With y downwards, angles between M_PI and 2 * M_PI lie above the centre. The twelve
        // stars have eleven gaps, hence the 11: they run from 1.12 to 1.88 times M_PI, evenly
        // about the top at 1.5.
        const qreal angle = M_PI * (1.12 + 0.76 * i / 11);
        fill(p, starPath(QPointF(qCos(angle), qSin(angle)) * 72, 5, 2, 5), accent);
    }
    fillAndStroke(p, circle(QPointF(0, -14), 27), wash, line, 2.6);
    stroke(p, segment(QPointF(0, 13), QPointF(0, 72)), line, 2.6);
    stroke(p, segment(QPointF(-20, 42), QPointF(20, 42)), line, 2.6);
    // The loop runs for -1 and 1, and multiplying x by `side` gives the mirrored stalk.
    for (int side = -1; side <= 1; side += 2) {
        const QPointF root(side * 54, 76);
        const QPointF tip(side * 48, 4);
        stroke(p, segment(root, tip), line, 1.4);
        for (int k = 0; k < 5; ++k) {
            // Measured from the tip towards the root: the five pairs of grains sit at 6, 17, 28,
            // 39 and 50 percent of the stalk, leaving the lower half bare.
            const QPointF at = tip + (root - tip) * (0.06 + k * 0.11);
            for (int lean = -1; lean <= 1; lean += 2) {
                // Each grain is turned about its own centre, so the transform is saved and
                // restored around it; otherwise the shifts and turns would add up from grain to
                // grain.
                p.save();
                p.translate(at + QPointF(lean * 4, 0));
                p.rotate(lean * 32);
                QPainterPath grain;
                grain.addEllipse(QPointF(0, 0), 2.6, 6.5);
                fill(p, grain, accent);
                p.restore();
            }
        }
    }
}

void emperor(QPainter& p) {
    // Adding painter paths yields their union as areas, so the open zigzag counts as closed and
    // joins the band below it at y -30.
    fillAndStroke(
        p,
        polyline({QPointF(-40, -30), QPointF(-44, -66), QPointF(-20, -46), QPointF(0, -74),
                  QPointF(20, -46), QPointF(44, -66), QPointF(40, -30)}) +
            [] {
                QPainterPath base;
                base.addRect(QRectF(-40, -30, 80, 10));
                return base;
            }(),
        withAlpha(gold, 0.35), accent, 2.0);
    QPainterPath block;
    block.addRect(QRectF(-38, -4, 76, 66));
    fillAndStroke(p, block, wash, line, 2.0);
    stroke(p, segment(QPointF(-38, 20), QPointF(38, 20)), withAlpha(line, 0.6), 1.2);
    // Both scrolls start at the top, and the opposite directions make them mirror images.
    stroke(p, spiral(QPointF(-52, 0), 16, -M_PI / 2, 1.3, -1), line, 1.8);
    stroke(p, spiral(QPointF(52, 0), 16, -M_PI / 2, 1.3, 1), line, 1.8);
    fill(p, diamondPath(QPointF(0, 42), 7, 10), accent);
}

void hierophant(QPainter& p) {
    stroke(p, segment(QPointF(0, -80), QPointF(0, 36)), line, 2.6);
    stroke(p, segment(QPointF(-12, -60), QPointF(12, -60)), line, 2.6);
    stroke(p, segment(QPointF(-20, -42), QPointF(20, -42)), line, 2.6);
    stroke(p, segment(QPointF(-28, -24), QPointF(28, -24)), line, 2.6);
    for (int side = -1; side <= 1; side += 2) {
        p.save();
        // The origin moves to the crossing point first, so the key can be drawn upright and then
        // tilted about that point. In the other order the shift itself would be rotated.
        p.translate(0, 58);
        p.rotate(side * 38);
        stroke(p, segment(QPointF(0, -36), QPointF(0, 26)), accent, 2.2);
        // The ring's lower edge, -44 + 8, lies at -36, exactly where the shaft begins.
        stroke(p, circle(QPointF(0, -44), 8), accent, 2.2);
        // The teeth are flipped with `side` too, since rotation alone would not make the two keys
        // mirror images.
        stroke(p, polyline({QPointF(0, 14), QPointF(side * 8, 14), QPointF(side * 8, 20)}), accent,
               2.0);
        stroke(p, polyline({QPointF(0, 22), QPointF(side * 10, 22), QPointF(side * 10, 27)}),
               accent, 2.0);
        p.restore();
    }
}

void lovers(QPainter& p) {
    fill(p, circle(QPointF(0, -62), 13), accent);
    rays(p, QPointF(0, -62), 18, 27, 12, accent, 1.4);
    // The centres are 44 apart with radii of 36, so the rings overlap from x -14 to 14, and the
    // wash is doubled there. The heart, about 10.5 wide to each side, fits into that overlap.
    fillAndStroke(p, circle(QPointF(-22, 12), 36), wash, line, 2.2);
    fillAndStroke(p, circle(QPointF(22, 12), 36), wash, line, 2.2);
    // Starts at the lower point, runs up the left side to the notch at y 6 and returns down the
    // right side.
    QPainterPath heart(QPointF(0, 26));
    heart.cubicTo(QPointF(-16, 14), QPointF(-12, -2), QPointF(0, 6));
    heart.cubicTo(QPointF(12, -2), QPointF(16, 14), QPointF(0, 26));
    fill(p, heart, accent);
}

void chariot(QPainter& p) {
    QPainterPath canopy(QPointF(-52, -40));
    canopy.quadTo(QPointF(0, -82), QPointF(52, -40));
    stroke(p, canopy, line, 2.2);
    for (int i = 0; i < 5; ++i) {
        fill(p,
             starPath(QPointF(-32 + i * 16, -54 - (i == 2 ? 6 : (i % 4 == 0 ? -4 : 2))), 4.5, 1.8,
                      5),
             accent);
    }
    stroke(p, segment(QPointF(-48, -40), QPointF(-48, 14)), line, 1.6);
    stroke(p, segment(QPointF(48, -40), QPointF(48, 14)), line, 1.6);
    QPainterPath body;
    body.addRoundedRect(QRectF(-56, 8, 112, 34), 6, 6);
    fillAndStroke(p, body, wash, line, 2.2);
    fill(p, starPath(QPointF(0, 25), 10, 4, 8), accent);
    for (int side = -1; side <= 1; side += 2) {
        const QPointF hub(side * 40, 58);
        // The wheels reach up to y 38 while the body ends at 42, so they must come after it to lie
        // in front. The spokes stop at 18, inside the rim of 20.
        fillAndStroke(p, circle(hub, 20), withAlpha(wineDeep, 0.6), line, 2.2);
        rays(p, hub, 3, 18, 8, line, 1.2);
    }
}

void strength(QPainter& p) {
    stroke(p, lemniscatePath(QPointF(0, -70), 26), accent, 2.4);
    for (int i = 0; i < 14; ++i) {
        const qreal angle = 2 * M_PI * i / 14;
        p.save();
        p.translate(QPointF(qCos(angle), qSin(angle)) * 38 + QPointF(0, 14));
        // rotate takes degrees, while the angle is in radians. The ellipse is taller than wide,
        // and the extra 90 turns its long axis outwards: at angle 0, on the right, it lies
        // horizontally.
        p.rotate(qRadiansToDegrees(angle) + 90);
        QPainterPath lock;
        lock.addEllipse(QPointF(0, 0), 9, 16);
        fillAndStroke(p, lock, wash, line, 1.6);
        p.restore();
    }
    // Drawn after the mane, whose locks reach in to 38 - 16 = 22 from the centre; the face of
    // radius 26 largely hides those inner ends.
    fillAndStroke(p, circle(QPointF(0, 14), 26), withAlpha(wineDeep, 0.8), line, 2.2);
    fill(p, circle(QPointF(-9, 8), 2.6), line);
    fill(p, circle(QPointF(9, 8), 2.6), line);
    stroke(p, polyline({QPointF(-6, 22), QPointF(0, 27), QPointF(6, 22)}), line, 1.6);
}

void hermit(QPainter& p) {
    stroke(p, segment(QPointF(58, -78), QPointF(44, 86)), line, 2.6);
    stroke(p, segment(QPointF(-6, -62), QPointF(-6, -46)), line, 1.6);
    stroke(p, circle(QPointF(-6, -68), 6), line, 1.6);
    // The lantern is symmetric about x -6, not 0, and its handle, glow and flame use the same
    // axis. Move them together.
    QPainterPath lantern;
    lantern.moveTo(-30, -46);
    lantern.lineTo(18, -46);
    lantern.lineTo(26, -30);
    lantern.lineTo(18, 46);
    lantern.lineTo(-30, 46);
    lantern.lineTo(-38, -30);
    lantern.closeSubpath();
    // drawEllipse is called directly here, so the pen left by the ring above has to be switched
    // off or the glow would get an outline.
    p.setPen(Qt::NoPen);
    QRadialGradient glow(QPointF(-6, 4), 70);
    glow.setColorAt(0, withAlpha(gold, 0.55));
    // The gradient becomes fully transparent at radius 70, which is also the ellipse's radius, so
    // the glow has no visible rim. The lantern is drawn afterwards, on top of it.
    glow.setColorAt(1, withAlpha(gold, 0));
    p.setBrush(glow);
    p.drawEllipse(QPointF(-6, 4), 70, 70);
    fillAndStroke(p, lantern, withAlpha(ivory, 0.12), line, 2.2);
    fill(p, starPath(QPointF(-6, 4), 21, 11, 6), accent);
}

void wheelOfFortune(QPainter& p) {
    const QPointF c(0, 0);
    fillAndStroke(p, circle(c, 74), wash, line, 2.4);
    stroke(p, circle(c, 58), line, 1.2);
    stroke(p, circle(c, 30), accent, 2.0);
    // The half-step phase puts the spokes at 22.5°, 67.5° and so on, between the diamonds at
    // multiples of 90° and the dots halfway between those. Both kinds of mark sit at radius 66,
    // midway between the rims of 58 and 74.
    rays(p, c, 12, 58, 8, line, 1.6, M_PI / 8);
    fill(p, circle(c, 10), accent);
    for (int i = 0; i < 4; ++i) {
        const qreal angle = -M_PI / 2 + M_PI / 2 * i;
        fill(p, diamondPath(QPointF(qCos(angle), qSin(angle)) * 66, 5, 5), accent);
    }
    for (int i = 0; i < 4; ++i) {
        const qreal angle = -M_PI / 4 + M_PI / 2 * i;
        fill(p, circle(QPointF(qCos(angle), qSin(angle)) * 66, 2.6), line);
    }
}

void justice(QPainter& p) {
    stroke(p, segment(QPointF(0, -70), QPointF(0, 64)), line, 2.6);
    fill(p, diamondPath(QPointF(0, -74), 6, 8), accent);
    stroke(p, segment(QPointF(-60, -46), QPointF(60, -46)), line, 2.4);
    stroke(p, polyline({QPointF(-26, 72), QPointF(0, 62), QPointF(26, 72)}), line, 2.4);
    for (int side = -1; side <= 1; side += 2) {
        const qreal x = side * 56;
        stroke(p, polyline({QPointF(x - 20, 10), QPointF(x, -46), QPointF(x + 20, 10)}), line, 1.2);
        QPainterPath pan(QPointF(x - 24, 10));
        // A quadratic curve goes half as far as its control point, so the pan is 12 deep, down to
        // y 22.
        pan.quadTo(QPointF(x, 34), QPointF(x + 24, 10));
        pan.closeSubpath();
        fillAndStroke(p, pan, withAlpha(gold, 0.4), accent, 2.0);
    }
}

void hangedMan(QPainter& p) {
    stroke(p, segment(QPointF(-58, -64), QPointF(58, -64)), line, 3.0);
    stroke(p, segment(QPointF(-46, -64), QPointF(-46, 84)), line, 2.4);
    stroke(p, segment(QPointF(46, -64), QPointF(46, 84)), line, 2.4);
    stroke(p, segment(QPointF(0, -64), QPointF(0, 24)), line, 1.6);
    p.setPen(Qt::NoPen);
    // The glow fades to nothing at its own edge of 34 and the rays end at 30, inside it. The head
    // follows last, so it covers the middle.
    QRadialGradient halo(QPointF(0, 40), 34);
    halo.setColorAt(0, withAlpha(gold, 0.7));
    halo.setColorAt(1, withAlpha(gold, 0));
    p.setBrush(halo);
    p.drawEllipse(QPointF(0, 40), 34, 34);
    rays(p, QPointF(0, 40), 20, 30, 16, accent, 1.2);
    fillAndStroke(p, circle(QPointF(0, 40), 13), withAlpha(wineDeep, 0.8), line, 2.0);
    fill(p, starPath(QPointF(0, -22), 7, 2.5, 4), accent);
}

void death(QPainter& p) {
    QPainterPath sun;
    sun.moveTo(-36, 40);
    // arcTo counts degrees counterclockwise from the right. Starting at 180 with a sweep of -180
    // therefore goes from the left over the top to the right, giving the upper half, and it begins
    // exactly at the point moved to above.
    sun.arcTo(QRectF(-36, 4, 72, 72), 180, -180);
    sun.closeSubpath();
    fill(p, sun, accent);
    p.setPen(linePen(accent, 1.5));
    // Leaves out 0 and 10, whose rays would lie on the horizon line. The nine others run from 198°
    // to 342° in steps of 18°.
    for (int i = 1; i < 10; ++i) {
        const qreal angle = M_PI + M_PI * i / 10;
        const QPointF direction(qCos(angle), qSin(angle));
        p.drawLine(QPointF(0, 40) + direction * 44, QPointF(0, 40) + direction * 56);
    }
    stroke(p, segment(QPointF(-86, 40), QPointF(86, 40)), line, 2.0);
    for (int side = -1; side <= 1; side += 2) {
        QPainterPath tower;
        tower.addRect(QRectF(side * 68 - 10, -8, 20, 48));
        fillAndStroke(p, tower, wash, line, 1.8);
        stroke(p,
               polyline({QPointF(side * 68 - 12, -8), QPointF(side * 68, -20),
                         QPointF(side * 68 + 12, -8)}),
               line, 1.8);
    }
    stroke(p, wavyLine(-60, 60, 62, 3, 4), withAlpha(line, 0.6), 1.2);
    rose(p, QPointF(0, -46), 24);
}

void temperance(QPainter& p) {
    QPainterPath emblem;
    emblem.addRect(QRectF(-13, -86, 26, 26));
    stroke(p, emblem, line, 1.6);
    // The first point is repeated at the end to draw the third side.
    stroke(p, polyline({QPointF(-9, -64), QPointF(0, -82), QPointF(9, -64), QPointF(-9, -64)}),
           accent, 1.6);
    fillAndStroke(p, cup(QPointF(-42, -28), 18), wash, line, 2.0);
    fillAndStroke(p, cup(QPointF(42, 26), 18), wash, line, 2.0);
    // Starts just inside the rim of the upper cup and ends at y 22, just above the lower cup's rim
    // at 26. It comes after both cups, so it flows over their outlines.
    QPainterPath stream(QPointF(-30, -26));
    stream.cubicTo(QPointF(0, -36), QPointF(30, -10), QPointF(38, 22));
    stroke(p, stream, accent, 3.0);
    stroke(p, wavyLine(-70, 70, 82, 3, 5), withAlpha(line, 0.6), 1.2);
}

void devil(QPainter& p) {
    stroke(p, circle(QPointF(0, -8), 52), line, 1.6);
    QTransform turn;
    turn.rotate(180);
    // The star is built at the origin because the half turn is about the origin; turning it after
    // the move to y -8 would put it at y 8. 18.3 / 48 is about 0.38, the ratio at which the edges
    // of a five-pointed star line up as straight lines.
    const QPainterPath pentagram = turn.map(starPath(QPointF(0, 0), 48, 18.3, 5));
    fillAndStroke(p, pentagram.translated(0, -8), withAlpha(gold, 0.28), accent, 2.0);
    for (int i = -1; i <= 1; ++i) {
        QPainterPath link;
        // The outer links reach to 7 from the middle and the centre link to 8, so they overlap by
        // 1 and read as a chain.
        link.addEllipse(QPointF(i * 18, 70), i == 0 ? 8 : 11, i == 0 ? 11 : 7);
        stroke(p, link, line, 2.0);
    }
}

void tower(QPainter& p) {
    QPainterPath body;
    body.moveTo(-26, 82);
    body.lineTo(-18, -34);
    body.lineTo(18, -34);
    body.lineTo(26, 82);
    body.closeSubpath();
    fillAndStroke(p, body, wash, line, 2.2);
    stroke(p,
           polyline({QPointF(-24, -34), QPointF(-30, -52), QPointF(-12, -44), QPointF(0, -60),
                     QPointF(12, -44), QPointF(30, -52), QPointF(24, -34)}),
           accent, 2.0);
    for (const QRectF window :
         {QRectF(-6, -14, 12, 18), QRectF(-14, 22, 10, 16), QRectF(4, 40, 10, 16)}) {
        QPainterPath opening;
        opening.addRoundedRect(window, 5, 5);
        fill(p, opening, withAlpha(gold, 0.75));
    }
    fillAndStroke(
        p,
        polyline({QPointF(55, -92), QPointF(34, -42), QPointF(49, -42), QPointF(40, -2),
                  QPointF(70, -56), QPointF(55, -56), QPointF(67, -92), QPointF(55, -92)}),
        accent, accent, 1.0);
    // Up to nine sparks. Both coordinates are drawn before the test, so a rejected spark uses up
    // its numbers and does not shift the later ones. The limit of 34 clears the tower, whose crown
    // reaches 30 to either side.
    Sequence sparks(7);
    for (int i = 0; i < 9; ++i) {
        const QPointF at(sparks.between(-80, 80), sparks.between(-40, 70));
        if (qAbs(at.x()) < 34) {
            continue;
        }
        fill(p, diamondPath(at, 2.5, 4), withAlpha(line, 0.8));
    }
}

void star(QPainter& p) {
    fill(p, starPath(QPointF(0, -20), 50, 14, 8), accent);
    fill(p, starPath(QPointF(0, -20), 30, 8, 8).translated(0, 0), withAlpha(ivory, 0.5));
    // Three mirrored pairs and one star on the axis. Change both halves of a pair together.
    const QPointF small[] = {QPointF(-70, -58), QPointF(-50, -84), QPointF(50, -84),
                             QPointF(70, -58),  QPointF(-74, 8),   QPointF(74, 8),
                             QPointF(0, -88)};
    for (const QPointF at : small) {
        fill(p, starPath(at, 8, 2.4, 8), line);
    }
    stroke(p, wavyLine(-70, 70, 58, 4, 5), line, 1.6);
    stroke(p, wavyLine(-54, 54, 74, 3, 4), withAlpha(line, 0.6), 1.2);
}

void moon(QPainter& p) {
    p.setPen(Qt::NoPen);
    QRadialGradient glow(QPointF(0, -26), 64);
    glow.setColorAt(0, withAlpha(ivory, 0.25));
    glow.setColorAt(1, withAlpha(ivory, 0));
    p.setBrush(glow);
    p.drawEllipse(QPointF(0, -26), 64, 64);
    fill(p, crescentPath(QPointF(0, -26), 42, QPointF(18, -10)), line);
    for (int i = 0; i < 5; ++i) {
        // Five drops, 14 apart, with every second one 8 lower: the heights are 30, 38, 30, 38, 30.
        const QPointF at(-28 + i * 14, 30 + (i % 2) * 8);
        QPainterPath drop(at + QPointF(0, -6));
        drop.quadTo(at + QPointF(5, 2), at + QPointF(0, 4));
        drop.quadTo(at + QPointF(-5, 2), at + QPointF(0, -6));
        fill(p, drop, accent);
    }
    for (int side = -1; side <= 1; side += 2) {
        // This local name hides the drawing function `tower` inside the loop.
        QPainterPath tower;
        tower.addRect(QRectF(side * 66 - 9, 36, 18, 46));
        fillAndStroke(p, tower, wash, line, 1.8);
        stroke(p, segment(QPointF(side * 66 - 11, 36), QPointF(side * 66 + 11, 36)), line, 2.2);
    }
    QPainterPath road(QPointF(-8, 86));
    road.cubicTo(QPointF(14, 72), QPointF(-14, 64), QPointF(4, 52));
    stroke(p, road, withAlpha(line, 0.6), 1.4);
}

void sun(QPainter& p) {
    const QPointF c(0, -4);
    for (int i = 0; i < 16; ++i) {
        const qreal angle = 2 * M_PI * i / 16;
        const QPointF direction(qCos(angle), qSin(angle));
        // The direction turned by 90°. The wavy rays swing 6 units along it to one side and then
        // to the other, whichever way the ray points.
        const QPointF normal(-direction.y(), direction.x());
        // Straight and wavy rays alternate, eight of each. The straight ones reach 84, the wavy
        // ones 74.
        if (i % 2 == 0) {
            stroke(p, segment(c + direction * 46, c + direction * 84), accent, 2.4);
        } else {
            QPainterPath wave(c + direction * 46);
            wave.cubicTo(c + direction * 56 + normal * 6, c + direction * 64 - normal * 6,
                         c + direction * 74);
            stroke(p, wave, line, 1.6);
        }
    }
    // The gradient's centre is shifted up and left to place the highlight there. The far edge of
    // the disc is about 52 away, beyond the gradient's 48, and takes the last colour.
    QRadialGradient disc(c + QPointF(-10, -10), 48);
    disc.setColorAt(0, QColor(0xF3, 0xD9, 0xA4));
    disc.setColorAt(1, gold);
    p.setPen(linePen(line, 1.6));
    p.setBrush(disc);
    p.drawEllipse(c, 38, 38);
}

void judgement(QPainter& p) {
    // The phase is half of the 30° step, so no ray is exactly horizontal or vertical.
    rays(p, QPointF(0, -70), 12, 34, 12, withAlpha(line, 0.45), 1.1, M_PI / 12);
    QPainterPath trumpet(QPointF(-62, -52));
    trumpet.lineTo(24, -14);
    trumpet.lineTo(30, -22);
    trumpet.closeSubpath();
    fillAndStroke(p, trumpet, withAlpha(gold, 0.5), accent, 2.0);
    QPainterPath bell;
    bell.addEllipse(QPointF(30, -16), 8, 16);
    fillAndStroke(p, bell, withAlpha(gold, 0.6), accent, 2.0);
    QPainterPath banner;
    // The banner spans x -30 to 4, so its middle is -13, where the cross stands.
    banner.addRect(QRectF(-30, -30, 34, 40));
    fillAndStroke(p, banner, wash, line, 1.6);
    stroke(p, segment(QPointF(-13, -24), QPointF(-13, 4)), accent, 2.4);
    stroke(p, segment(QPointF(-24, -12), QPointF(-2, -12)), accent, 2.4);
    for (int i = -1; i <= 1; ++i) {
        // Each cloud is 52 wide and they stand 44 apart, so neighbours overlap by 8. The arcs rise
        // 16.5, three quarters of the way to their control points.
        QPainterPath cloud(QPointF(i * 44 - 26, 70));
        cloud.cubicTo(QPointF(i * 44 - 26, 48), QPointF(i * 44 + 26, 48), QPointF(i * 44 + 26, 70));
        stroke(p, cloud, line, 1.8);
    }
    stroke(p, segment(QPointF(-80, 70), QPointF(80, 70)), line, 1.8);
}

void world(QPainter& p) {
    QPainterPath wreath;
    wreath.addEllipse(QPointF(0, 0), 46, 70);
    stroke(p, wreath, line, 1.6);
    for (int i = 0; i < 28; ++i) {
        const qreal t = 2 * M_PI * i / 28;
        const QPointF at(46 * qCos(t), 70 * qSin(t));
        // The derivative of the point on the ellipse gives the direction of travel there. Adding
        // 30° makes each leaf lean off the wreath in the same sense all the way round.
        const QPointF tangent(-46 * qSin(t), 70 * qCos(t));
        p.save();
        p.translate(at);
        p.rotate(qRadiansToDegrees(qAtan2(tangent.y(), tangent.x())) + 30);
        QPainterPath leaf;
        leaf.addEllipse(QPointF(0, 0), 8, 3.4);
        // With an even number of leaves the two colours also alternate where the ring closes.
        fill(p, leaf, i % 2 == 0 ? line : accent);
        p.restore();
    }
    fill(p, starPath(QPointF(0, 0), 18, 6, 4), accent);
    const QPointF corners[] = {QPointF(-74, -74), QPointF(74, -74), QPointF(-74, 74),
                               QPointF(74, 74)};
    for (const QPointF corner : corners) {
        fillAndStroke(p, circle(corner, 10), wash, line, 1.6);
        fill(p, circle(corner, 3), accent);
    }
}

// Built on the first call and kept for the rest of the run. A new emblem needs an entry here,
// under the exact file name callers pass. The result must stay a reference: the lookup below
// compares iterators from two calls, which is valid only for the same table.
const QHash<QString, std::function<void(QPainter&)>>& emblems() {
    static const QHash<QString, std::function<void(QPainter&)>> table{
        {QStringLiteral("fool"), fool},
        {QStringLiteral("magician"), magician},
        {QStringLiteral("high_priestess"), highPriestess},
        {QStringLiteral("empress"), empress},
        {QStringLiteral("emperor"), emperor},
        {QStringLiteral("hierophant"), hierophant},
        {QStringLiteral("lovers"), lovers},
        {QStringLiteral("chariot"), chariot},
        {QStringLiteral("strength"), strength},
        {QStringLiteral("hermit"), hermit},
        {QStringLiteral("wheel_of_fortune"), wheelOfFortune},
        {QStringLiteral("justice"), justice},
        {QStringLiteral("hanged_man"), hangedMan},
        {QStringLiteral("death"), death},
        {QStringLiteral("temperance"), temperance},
        {QStringLiteral("devil"), devil},
        {QStringLiteral("tower"), tower},
        {QStringLiteral("star"), star},
        {QStringLiteral("moon"), moon},
        {QStringLiteral("sun"), sun},
        {QStringLiteral("judgement"), judgement},
        {QStringLiteral("world"), world},
    };
    return table;
}

} // namespace

void drawTarotEmblem(QPainter& painter, const QString& file) {
    // The lookup comes before save, so an unknown name throws with the painter unchanged.
    const auto it = emblems().find(file);
    if (it == emblems().end()) {
        throw std::invalid_argument("no emblem for " + file.toStdString());
    }
    // The drawing functions leave their last pen and brush set; save and restore keep those from
    // the caller.
    painter.save();
    it.value()(painter);
    painter.restore();
}

} // namespace mirava::artwork
