/*
 * Breaks a text into at most a set number of lines and draws them one by one. Height calculation,
 * painting and visibleLines() all go through linesFor(), so they agree for the same width. Nothing
 * is cached: the lines are worked out anew on each call, from the current text and font.
 */
#include "kit/line_clamped_label.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>

namespace mirava {

// At least one line is kept, since linesFor() compares against m_maxLines - 1.
LineClampedLabel::LineClampedLabel(int maxLines, QWidget* parent)
    : QWidget(parent), m_maxLines(std::max(1, maxLines)), m_color(palette().color(QPalette::Text)) {
    // Layouts ask for heightForWidth() only when the size policy says so.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void LineClampedLabel::setText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void LineClampedLabel::setColor(const QColor& color) {
    m_color = color;
    update();
}

QStringList LineClampedLabel::linesFor(int width) const {
    QStringList lines;
    if (m_text.isEmpty() || width <= 0)
        return lines;
    QTextLayout layout(m_text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // With a limit of 2, the first line is added below and the second, when one is already
        // held, takes this branch.
        if (lines.size() == m_maxLines - 1) {
            // The last line allowed takes the rest of the text, cut to fit.
            const QString rest = m_text.mid(line.textStart()).simplified();
            // simplified() has turned line breaks into spaces, so the rest is one line. Text that
            // fits comes back without an ellipsis.
            lines.append(fontMetrics().elidedText(rest, Qt::ElideRight, width));
            break;
        }
        lines.append(m_text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

QStringList LineClampedLabel::visibleLines() const {
    return linesFor(contentsRect().width());
}

int LineClampedLabel::heightForWidth(int width) const {
    const qsizetype lines = linesFor(width).size();
    return int(lines) * fontMetrics().lineSpacing();
}

QSize LineClampedLabel::sizeHint() const {
    const int width = fontMetrics().horizontalAdvance(m_text);
    // A long text asks for 320 pixels and the height it wraps to there; a shorter one asks for its
    // own width.
    return {std::min(width, 320), heightForWidth(std::min(width, 320))};
}

QSize LineClampedLabel::minimumSizeHint() const {
    return {0, m_text.isEmpty() ? 0 : fontMetrics().lineSpacing()};
}

void LineClampedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(m_color);
    painter.setFont(font());
    const QRect area = contentsRect();
    // drawText() takes the baseline, so the first line starts one ascent below the top.
    int y = area.top() + fontMetrics().ascent();
    for (const QString& line : linesFor(area.width())) {
        painter.drawText(area.left(), y, line);
        y += fontMetrics().lineSpacing();
    }
}

void LineClampedLabel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Every height here comes from the font's metrics, so the parent layout must ask again.
    if (event->type() == QEvent::FontChange)
        updateGeometry();
}

} // namespace mirava
