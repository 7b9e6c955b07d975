#pragma once

#include <QString>
#include <QStringList>

namespace mirava {

// The pieces of a list the user typed (skills, stop factors): split at ",",
// ";" and line feeds, each trimmed and lower-cased. Empty pieces are kept.
QStringList splitCareerList(const QString& text);

} // namespace mirava
