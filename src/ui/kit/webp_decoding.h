#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QRect>
#include <QSize>

namespace mirava {

// Whether `bytes` begin like a WEBP picture.
bool looksLikeWebp(QByteArrayView bytes);

// The size of the WEBP picture `bytes` from its header; invalid when the
// header does not read.
QSize webpPictureSize(QByteArrayView bytes);

// The part `crop` of the WEBP picture `bytes`, scaled to `pixels` while it is
// decoded, so the full picture is never held in memory. A null image when
// libwebp cannot decode it this way (broken data, an animation).
QImage decodeWebpRegion(QByteArrayView bytes, QRect crop, QSize pixels);

} // namespace mirava
