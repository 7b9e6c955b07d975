#include "kit/bounded_calendar.h"

#include "theme/mirava_theme.h"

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
    if (date >= minimumDate() && date <= maximumDate()) {
        QCalendarWidget::paintCell(painter, rect, date);
        return;
    }
    painter->save();
    painter->setFont(font());
    painter->setPen(m_disabledText);
    painter->drawText(rect, Qt::AlignCenter, locale().toString(date.day()));
    painter->restore();
}

} // namespace mirava
