#pragma once

#include <QImage>

namespace mirava::artwork {

// The eight reserve looks side by side, four to a row: each picture
// `tileWidth` pixels wide with the look's title and pieces beneath it, so a
// reader can check that every picture shows what its text names. Throws
// std::runtime_error when a reserve look has no picture drawn for it.
QImage renderLookSheet(int tileWidth);

} // namespace mirava::artwork
