/*
 * Builds a single-choice row out of checkable buttons that together paint one pill. A click or an
 * arrow key in a segment is passed to the group, which updates the checked state of all its
 * segments and then signals if the choice changed. Each segment draws the group's full outline
 * shifted into its own coordinates and clipped to itself, so the pieces join without a separate
 * background.
 */
#include "kit/segmented_button.h"

#include "accessibility/accessible_marks.h"
#include "kit/check_mark.h"
#include "kit/focus_ring.h"
#include "theme/fonts.h"
#include "theme/mirava_theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace mirava {

namespace {

constexpr int segmentHeight = 40;
constexpr int markSide = 18;

} // namespace

Segment::Segment(SegmentedOption option, SegmentedButton* group)
    : QAbstractButton(group), m_option(std::move(option)), m_group(group) {
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // The text is read from the member because the parameter has already been moved from.
    setText(m_option.text);
    setAccessibleName(m_option.text);
    accessibility::setRole(*this, QAccessible::RadioButton);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFont(theme::textStyleFont(theme::TextStyle::LabelLarge));
    focus_ring::markPaintedByControl(*this);
    // A click does not toggle the segment, since nextCheckState() is empty; the checked state
    // changes only once the group has handled the pick.
    connect(this, &QAbstractButton::clicked, group, [this] { m_group->pick(this); });
}

QSize Segment::sizeHint() const {
    // Room for the mark is counted even when none is drawn, so selecting a segment does not change
    // its preferred width.
    return {fontMetrics().horizontalAdvance(m_option.text) + markSide + 40, segmentHeight};
}

void Segment::keyPressEvent(QKeyEvent* event) {
    // A right-to-left layout mirrors the row, so the left arrow then leads to the next index.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    switch (event->key()) {
    case Qt::Key_Left:
        m_group->step(this, rtl ? 1 : -1);
        return;
    case Qt::Key_Right:
        m_group->step(this, rtl ? -1 : 1);
        return;
    default:
        QAbstractButton::keyPressEvent(event);
    }
}

void Segment::paintEvent(QPaintEvent*) {
    const ColorScheme& s = theme::scheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The whole pill in this segment's coordinates; each segment paints its share.
    const QRectF pill =
        QRectF(QRect(-x(), 0, m_group->width(), this->height())).adjusted(0.5, 0.5, -0.5, -0.5);
    // Intersecting the pill with the segment's own rectangle rounds the fill at the outer ends
    // only. In a group 300 wide, a segment at x = 100 sees the pill run from -100 to 200.
    QPainterPath pillPath;
    pillPath.addRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    QPainterPath own;
    own.addRect(QRectF(rect()));
    const QPainterPath shape = pillPath.intersected(own);
    if (isChecked())
        p.fillPath(shape, theme::color(s.secondaryContainer));
    const bool keyboardFocus = focus_ring::shows(*this);
    if (keyboardFocus || underMouse()) {
        QColor veil = theme::color(s.onSurface);
        // Keyboard focus takes precedence over hover, so the two veils never add up.
        veil.setAlphaF(keyboardFocus ? 0.12f : 0.08f);
        p.fillPath(shape, veil);
    }
    if (keyboardFocus) {
        // Inside the segment: its neighbours and the group's outline leave no room around it.
        const QRectF inner = QRectF(rect()).adjusted(6, 6, -6, -6);
        focus_ring::paint(p, inner, inner.height() / 2);
    }
    p.save();
    p.setClipRect(rect());
    p.setPen(QPen(theme::color(s.outline), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(pillPath);
    // Each segment draws the divider on its left edge, except the one at the left end, where the
    // outline already runs.
    if (x() > 0)
        p.drawLine(QPointF(0.5, 0), QPointF(0.5, this->height()));
    p.restore();

    const QColor ink = theme::color(isChecked() ? s.onSecondaryContainer : s.onSurface);
    const int textWidth = fontMetrics().horizontalAdvance(m_option.text);
    // The check mark takes the icon's place while the segment is selected, so at most one mark
    // needs room.
    const bool hasMark = isChecked() || !m_option.icon.isNull();
    const int total = textWidth + (hasMark ? markSide + 8 : 0);
    // Mark and text are centred as one block. At width 100 with a text of 60, the total is 60 + 18
    // + 8 = 86, so the mark starts at 7 and the text at 33. A text that is too long starts at 4
    // and is elided.
    int left = qMax(4, (width() - total) / 2);
    if (hasMark) {
        const QRect box(left, (this->height() - markSide) / 2, markSide, markSide);
        if (isChecked())
            paintCheckMark(p, box, ink);
        else
            m_option.icon.paint(&p, box);
        left += markSide + 8;
    }
    p.setPen(ink);
    p.drawText(QRect(left, 0, width() - left - 4, this->height()), Qt::AlignVCenter,
               fontMetrics().elidedText(m_option.text, Qt::ElideRight, width() - left - 4));
}

SegmentedButton::SegmentedButton(const QList<SegmentedOption>& options, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const SegmentedOption& option : options) {
        auto* segment = new Segment(option, this);
        // Equal stretch lets the segments share the group's width evenly.
        layout->addWidget(segment, 1);
        m_segments.append(segment);
    }
    setFixedHeight(segmentHeight);
}

SegmentedButton::SegmentedButton(const QStringList& texts, QWidget* parent)
    : SegmentedButton(
          [&texts] {
              QList<SegmentedOption> options;
              for (const QString& text : texts)
                  options.append({text, {}});
              return options;
          }(),
          parent) {}

void SegmentedButton::setCurrentIndex(int index) {
    // An index out of range becomes -1, which matches no segment and so unchecks them all.
    m_current = index >= 0 && index < m_segments.size() ? index : -1;
    for (int i = 0; i < m_segments.size(); ++i)
        m_segments[i]->setChecked(i == m_current);
}

void SegmentedButton::pick(Segment* segment) {
    const int index = int(m_segments.indexOf(segment));
    // Picking the current segment again, or one not in this group, reapplies the present state and
    // emits nothing.
    if (index < 0 || index == m_current) {
        setCurrentIndex(m_current);
        return;
    }
    // The state is updated before the signal, so a slot that calls currentIndex() reads the new
    // choice.
    setCurrentIndex(index);
    emit currentIndexChanged(index);
}

void SegmentedButton::step(Segment* from, int delta) {
    const int to = int(m_segments.indexOf(from)) + delta;
    // Stepping stops at both ends and does not wrap round.
    if (to < 0 || to >= m_segments.size())
        return;
    // Focus moves along with the choice, so the next arrow key continues from the new segment.
    m_segments[to]->setFocus(Qt::TabFocusReason);
    pick(m_segments[to]);
}

} // namespace mirava
