/*
 * Draws one legend entry, a sample day circle followed by its label. It takes its look from the
 * same function as the calendar cells, without today's mark, so the two match.
 */
#include "screens/cycle/cycle_legend.h"

#include "theme/fonts.h"
#include "theme/mirava_theme.h"

#include <QPainter>

namespace mirava {

namespace {

constexpr int dot = 12;
constexpr int gap = 7;
constexpr int rowHeight = 20;

} // namespace

CycleLegend::CycleLegend(CyclePhase phase, const QString& label, QWidget* parent)
    : QWidget(parent), m_appearance(cycleDayAppearance(phase, false)), m_label(label) {
    // Set on the widget so that fontMetrics in sizeHint measures the same font that the painter
    // uses.
    setFont(theme::manropeFont(12, QFont::Medium));
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QRectF CycleLegend::dotRect() const {
    // Centres the dot in the row: (20 - 12) / 2 = 4 from the top.
    return {0, (rowHeight - dot) / 2.0, dot, dot};
}

QSize CycleLegend::sizeHint() const {
    return {dot + gap + fontMetrics().horizontalAdvance(m_label) + 2, rowHeight};
}

void CycleLegend::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintCycleDayCircle(p, m_appearance, dotRect());
    p.setPen(theme::color(theme::textSecondary));
    p.drawText(QRect(dot + gap, 0, width() - dot - gap, rowHeight),
               Qt::AlignVCenter | Qt::AlignLeft, m_label);
}

} // namespace mirava
