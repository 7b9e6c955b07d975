#pragma once

#include <QByteArrayView>
#include <QString>

namespace mirava {

// Decodes `bytes` as UTF-8 and throws FormatError on any invalid or
// truncated sequence instead of substituting replacement characters.
QString decodeUtf8Strictly(QByteArrayView bytes);

} // namespace mirava
