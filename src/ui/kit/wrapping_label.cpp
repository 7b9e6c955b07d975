#include "kit/wrapping_label.h"

namespace mirava {

namespace {

// Widths remembered at once: the page's column width and the few widths
// layouts probe while settling.
constexpr qsizetype rememberedWidths = 8;

} // namespace

WrappingLabel::WrappingLabel(QWidget* parent) : QLabel(parent) {
    setWordWrap(true);
}

WrappingLabel::Inputs WrappingLabel::currentInputs() const {
    return {text(),   font(),       contentsMargins(), margin(),
            indent(), frameWidth(), textFormat(),      wordWrap()};
}

int WrappingLabel::heightForWidth(int width) const {
    Inputs inputs = currentInputs();
    if (!(inputs == measuredInputs_)) {
        measuredInputs_ = std::move(inputs);
        measured_.clear();
    }
    for (const Measured& m : std::as_const(measured_))
        if (m.width == width)
            return m.height;
    const int height = QLabel::heightForWidth(width);
    if (measured_.size() == rememberedWidths)
        measured_.removeFirst();
    measured_.append({width, height});
    return height;
}

} // namespace mirava
