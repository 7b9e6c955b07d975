#pragma once

#include <QString>

namespace mirava {

// The file name (without extension) of the installed picture for a tarot card
// title: the title is trimmed and lower-cased and matched exactly against the
// Russian names of the 22 major arcana; any other title gets "fool".
QString tarotPictureFile(const QString& title);

// The installed path of that picture, "assets/mirava/tarot/<file>.webp".
QString tarotPicturePath(const QString& title);

} // namespace mirava
