#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <initializer_list>

namespace mirava::artwork {

// A piece's drawing in its own units, centred near the origin, before it is
// placed on a picture. Layers are painted in the order of the fields.
struct GarmentShape {
    QPainterPath body; // the cloth, in the piece's colour
    // Parts in a deeper shade (linings, soles, the inside of a band), each
    // painted whole in turn.
    QList<QPainterPath> shade;
    // Parts of the same cloth laid over the body (collars, lapels, cuffs),
    // each outlined and painted over the ones before.
    QList<QPainterPath> trim;
    QPainterPath seams;   // stitching, folds and edges, drawn as fine lines
    QPainterPath buttons; // small filled dots
};

// An open path through `points`, in order.
QPainterPath polyline(std::initializer_list<QPointF> points);
// A closed path through `points`.
QPainterPath polygon(std::initializer_list<QPointF> points);
// An open line from `from` to `to`.
QPainterPath segment(QPointF from, QPointF to);
// `path` reflected across the vertical axis.
QPainterPath mirrored(const QPainterPath& path);
// `left` (drawn up to the axis) and its reflection, joined into one outline.
QPainterPath withMirror(const QPainterPath& left);
// `left` and its reflection in one path, for lines and dots.
QPainterPath alongsideMirror(const QPainterPath& left);
// `left` and its reflection as two separate parts.
QList<QPainterPath> pair(const QPainterPath& left);
// The point a fraction `t` of the way from `from` to `to`.
QPointF between(QPointF from, QPointF to, qreal t);

// The shapes of each family of pieces.
GarmentShape shirtShape();
GarmentShape looseBlouseShape();
GarmentShape turtleneckShape();
GarmentShape drapedTopShape();
GarmentShape sleevelessTopShape();
GarmentShape jacketShape();
GarmentShape longJacketShape();
GarmentShape coatShape();
GarmentShape trousersShape();
GarmentShape highWaistTrousersShape();
GarmentShape wideTrousersShape();
GarmentShape midiDressShape();
GarmentShape asymmetricSkirtShape();
GarmentShape cuffBraceletShape();
GarmentShape bangleShape();
GarmentShape earringsShape();
GarmentShape ringShape();
GarmentShape clutchShape();
GarmentShape loafersShape();
GarmentShape sandalsShape();

} // namespace mirava::artwork
