#pragma once

#include <QLabel>

namespace mirava {

// Grey body text of the look card at size 13, wrapping, with lines
// `lineHeight` times the size apart. Keep the text plain: it is escaped and
// typeset (no line ends with a one-letter word); the accessible name keeps it
// as given.
QLabel* lookBodyText(const QString& text, qreal lineHeight, QWidget* parent = nullptr);

} // namespace mirava
