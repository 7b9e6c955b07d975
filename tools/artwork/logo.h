#pragma once

#include <QImage>

namespace mirava::artwork {

// The application's mark: a wine disc with a serif M and a small star, on a
// transparent square of `size` pixels.
QImage renderLogo(int size);

} // namespace mirava::artwork
