#include "kit/line_clamped_label.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>

namespace mirava {

LineClampedLabel::LineClampedLabel(int maxLines, QWidget* parent)
    : QWidget(parent), maxLines_(std::max(1, maxLines)), color_(palette().color(QPalette::Text)) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void LineClampedLabel::setText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void LineClampedLabel::setColor(const QColor& color) {
    color_ = color;
    update();
}

QStringList LineClampedLabel::linesFor(int width) const {
    QStringList lines;
    if (text_.isEmpty() || width <= 0)
        return lines;
    QTextLayout layout(text_, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (lines.size() == maxLines_ - 1) {
            // The last line allowed takes the rest of the text, cut to fit.
            const QString rest = text_.mid(line.textStart()).simplified();
            lines.append(fontMetrics().elidedText(rest, Qt::ElideRight, width));
            break;
        }
        lines.append(text_.mid(line.textStart(), line.textLength()).trimmed());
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
    const int width = fontMetrics().horizontalAdvance(text_);
    return {std::min(width, 320), heightForWidth(std::min(width, 320))};
}

QSize LineClampedLabel::minimumSizeHint() const {
    return {0, text_.isEmpty() ? 0 : fontMetrics().lineSpacing()};
}

void LineClampedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(color_);
    painter.setFont(font());
    const QRect area = contentsRect();
    int y = area.top() + fontMetrics().ascent();
    for (const QString& line : linesFor(area.width())) {
        painter.drawText(area.left(), y, line);
        y += fontMetrics().lineSpacing();
    }
}

void LineClampedLabel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateGeometry();
}

} // namespace mirava
