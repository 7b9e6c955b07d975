#pragma once

#include <QList>

class QWidget;

namespace mirava {

// The keyboard's path through a screen made of regions (say a page, then its
// navigation bar): the regions in the order given, and inside each region
// its controls as they are seen, row by row from the top and left to right
// within a row, whatever order they were built in. Only what can take focus
// by Tab and is visible, enabled and of some size is a stop.
QList<QWidget*> tabStops(const QList<QWidget*>& regions);

// Moves the focus one stop forward or back along `stops`, wrapping around.
// When nothing in `stops` has focus, starts at the first (forward) or the
// last (back) stop. Returns false when there are no stops.
bool moveFocusAlong(const QList<QWidget*>& stops, bool forward);

} // namespace mirava
