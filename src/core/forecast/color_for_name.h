#pragma once

#include <QString>
#include <QtGlobal>

namespace mirava {

// The ARGB colour of a Russian colour name of the forecast, compared in
// lower case without trimming; an unknown name (and "Бордовый") gives the
// theme's seed colour 0xFF7A3045.
quint32 colorForName(const QString& name);

} // namespace mirava
