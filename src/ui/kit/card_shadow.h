#pragma once

#include <QImage>
#include <QMargins>
#include <QSize>

class QPainter;

namespace mirava {

// The soft shadow a card casts below its rounded box: the box's shape moved
// down a little, blurred, at 5 % black. The shadow reaches into margins
// around the box; a card widget of a given size holds its box inside them.
namespace card_shadow {

constexpr int blur = 18;
constexpr int offsetY = 6;
constexpr int alpha = 13; // 5 % of 255

// How far a card widget reaches beyond its visible box on each side.
QMargins margins();

// The whole shadow of a card widget of `widgetSize` (logical pixels) whose box
// has corners of `boxRadius`, blurred at `dpr` in one piece.
QImage blurredWhole(QSize widgetSize, int boxRadius, qreal dpr);

// Paints the shadow of a card widget of `widgetSize` at the painter's origin.
// Along the straight stretch of an edge the shadow is the same in every
// column (or row), so only a piece holding the corners and one column and row
// of each edge is blurred and shared by every card; the edges are that column
// and row stretched. The middle, when it lies behind the box, is not painted.
void paint(QPainter& painter, QSize widgetSize, int boxRadius, qreal dpr);

} // namespace card_shadow

} // namespace mirava
