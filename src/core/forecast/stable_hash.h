#pragma once

#include <QStringView>
#include <QtGlobal>

namespace mirava {

// FNV-1a over the UTF-16 code units of `text`, keeping the low 31 bits after
// every step: the same text gives the same value on every device. Behind
// every deterministic daily choice. The empty text gives the offset basis
// 2166136261; any other text a value below 2^31.
quint32 stableHash(QStringView text);

} // namespace mirava
