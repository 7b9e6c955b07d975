/*
 * Paints one calendar day, or nothing for a filler cell. The look and the accessible name are
 * worked out once in the constructor, and paintEvent only fits the circle and number to the
 * current size.
 */
#include "screens/cycle/cycle_day_cell.h"

#include "cycle/cycle_texts.h"
#include "theme/fonts.h"

#include <QPainter>

namespace mirava {

namespace {

constexpr qreal cellInset = 2.5;

// Lowercases the phase title for use after the date in a phrase; an empty text stays empty.
QString lowerFirst(const QString& text) {
    return text.left(1).toLower() + text.mid(1);
}

} // namespace

// Leaves the date invalid, which is what isEmpty tests.
CycleDayCell::CycleDayCell(QWidget* parent) : QWidget(parent) {}

CycleDayCell::CycleDayCell(QDate date, CyclePhase phase, bool today, QWidget* parent)
    : QWidget(parent), m_date(date), m_phase(phase), m_today(today),
      m_appearance(cycleDayAppearance(phase, today)) {
    QString name = dayAndMonth(date) + QStringLiteral(", ") + lowerFirst(phaseTitle(phase));
    if (today)
        name += QStringLiteral(", сегодня");
    setAccessibleName(name);
}

void CycleDayCell::paintEvent(QPaintEvent*) {
    if (isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A 44-pixel cell gives a circle of 44 - 5 = 39, so neighbouring days don't touch.
    const qreal side = qMin(width(), height()) - 2 * cellInset;
    const QRectF circle((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    paintCycleDayCircle(p, m_appearance, circle);
    p.setPen(m_appearance.number);
    p.setFont(theme::manropeFont(12, m_appearance.bold ? QFont::Bold : QFont::Medium));
    p.drawText(circle, Qt::AlignCenter, QString::number(m_date.day()));
}

} // namespace mirava
