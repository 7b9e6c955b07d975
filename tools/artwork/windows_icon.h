#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

namespace mirava::artwork {

// A Windows icon file (.ico) holding each image as a PNG entry, as Windows
// Vista and later read them. Every image must be square, 1 to 256 pixels.
QByteArray windowsIcon(const QList<QImage>& images);

} // namespace mirava::artwork
