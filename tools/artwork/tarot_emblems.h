#pragma once

#include <QPainter>
#include <QString>

namespace mirava::artwork {

// Draws the emblem of the major arcana card whose picture file is `file`
// ("fool" … "world") in light line work around the origin, within a radius
// of about 95. Throws std::invalid_argument for an unknown file name.
void drawTarotEmblem(QPainter& painter, const QString& file);

} // namespace mirava::artwork
