#include "screens/cycle/cycle_legend.h"

#include "theme/fonts.h"
#include "theme/mirava_theme.h"

#include <QPainter>

namespace mirava {

namespace {

constexpr int dot = 10;
constexpr int gap = 7;
constexpr int rowHeight = 20;

} // namespace

CycleLegend::CycleLegend(QColor color, const QString& label, QWidget* parent)
    : QWidget(parent), m_color(color), m_label(label) {
    setFont(theme::manropeFont(12, QFont::Medium));
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize CycleLegend::sizeHint() const {
    return {dot + gap + fontMetrics().horizontalAdvance(m_label) + 2, rowHeight};
}

void CycleLegend::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_color);
    p.drawEllipse(QRectF(0, (rowHeight - dot) / 2.0, dot, dot));
    p.setPen(theme::color(theme::textSecondary));
    p.drawText(QRect(dot + gap, 0, width() - dot - gap, rowHeight),
               Qt::AlignVCenter | Qt::AlignLeft, m_label);
}

} // namespace mirava
