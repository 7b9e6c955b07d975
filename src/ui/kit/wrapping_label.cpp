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
    if (!(inputs == m_measuredInputs)) {
        m_measuredInputs = std::move(inputs);
        m_measured.clear();
    }
    for (const Measured& m : std::as_const(m_measured))
        if (m.width == width)
            return m.height;
    const int height = QLabel::heightForWidth(width);
    if (m_measured.size() == rememberedWidths)
        m_measured.removeFirst();
    m_measured.append({width, height});
    return height;
}

} // namespace mirava
