/*
 * Paints each day cell in one of three ways: the chosen day by paintChosen(), other days within
 * the bounds by Qt, and days outside them as a faded number. The chosen day is tested first, so it
 * gets its circle without a check of the bounds.
 */
#include "kit/bounded_calendar.h"

#include "kit/focus_ring.h"
#include "theme/mirava_theme.h"

#include <QAbstractItemView>
#include <QPainter>

namespace mirava {

namespace {

// Material's disabled content: the text colour at 38 % opacity.
constexpr qreal disabledOpacity = 0.38;

} // namespace

BoundedCalendar::BoundedCalendar(QWidget* parent)
    : QCalendarWidget(parent), m_disabledText(theme::color(theme::scheme().onSurface)) {
    m_disabledText.setAlphaF(disabledOpacity);
}

void BoundedCalendar::paintCell(QPainter* painter, const QRect& rect, QDate date) const {
    if (date == selectedDate()) {
        paintChosen(painter, rect, date);
        return;
    }
    if (date >= minimumDate() && date <= maximumDate()) {
        QCalendarWidget::paintCell(painter, rect, date);
        return;
    }
    // The painter is shared with the cells drawn next, so its font and pen are put back.
    painter->save();
    painter->setFont(font());
    painter->setPen(m_disabledText);
    painter->drawText(rect, Qt::AlignCenter, locale().toString(date.day()));
    painter->restore();
}

void BoundedCalendar::paintChosen(QPainter* painter, const QRect& rect, QDate date) const {
    const ColorScheme& s = theme::scheme();
    const auto* days = findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview"));
    const qreal reach = focus_ring::gap + focus_ring::strokeWidth;
    // Leaves room for the focus ring inside the cell: with a reach of 4, a 40 by 32 cell gets a
    // circle of 32 - 8 = 24. The minimum of 8 keeps tiny cells from a zero or negative size.
    const qreal diameter = qMax(qreal(8), qMin(rect.width(), rect.height()) - 2 * reach);
    QRectF circle(0, 0, diameter, diameter);
    circle.moveCenter(QRectF(rect).center());
    painter->save();
    painter->fillRect(rect, theme::color(s.surfaceContainerHigh));
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(theme::color(s.primary));
    painter->drawEllipse(circle);
    painter->setFont(font());
    painter->setPen(theme::color(s.onPrimary));
    painter->drawText(rect, Qt::AlignCenter, locale().toString(date.day()));
    painter->restore();
    // Focus is tested on the inner day view; if it isn't found, no ring is drawn.
    if (days && focus_ring::shows(*days))
        focus_ring::paint(*painter, circle, diameter / 2);
}

} // namespace mirava
