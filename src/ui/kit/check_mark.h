#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace mirava {

// Paints a check mark fitted into `box`, used by selected segments and chips.
void paintCheckMark(QPainter& painter, const QRectF& box, const QColor& color);

} // namespace mirava
