#pragma once

#include <QString>

namespace mirava {

// A free name "<file>.damaged-<UTC time>[-N]" beside `filePath`, where a
// damaged file is kept instead of being overwritten or deleted.
QString freeDamagedFileName(const QString& filePath);

} // namespace mirava
