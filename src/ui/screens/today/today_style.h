#pragma once

#include <QColor>

class QBoxLayout;
class QWidget;

namespace mirava::today_style {

// Inner spacing of the Today cards.
inline constexpr int cardPadding = 22;
// The light wash of the accent colour behind badges and strips.
QColor accentTint();
// A one-pixel horizontal rule between the detail blocks of a card.
QWidget* divider();

// A box layout without margins and with the given spacing, set on `host`.
QBoxLayout* column(QWidget* host, int spacing);
QBoxLayout* row(QWidget* host, int spacing);

} // namespace mirava::today_style
