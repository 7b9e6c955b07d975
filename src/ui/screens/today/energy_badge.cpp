/*
 * Paints a rounded tinted plate behind two centred labels, a large figure over a small caption.
 * The figure stays empty until setEnergy is called, and valueText reads it back from the label, so
 * no separate number has to be kept in step.
 */
#include "screens/today/energy_badge.h"

#include "screens/today/today_style.h"
#include "theme/fonts.h"
#include "theme/mirava_theme.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace mirava {

EnergyBadge::EnergyBadge(QWidget* parent) : QWidget(parent), m_value(new QLabel) {
    QBoxLayout* layout = today_style::column(this, 2);
    layout->setContentsMargins(14, 10, 14, 10);
    m_value->setFont(theme::serifFont(30));
    m_value->setTextFormat(Qt::PlainText);
    m_value->setAlignment(Qt::AlignHCenter);
    QPalette accent = m_value->palette();
    accent.setColor(QPalette::WindowText, theme::color(theme::accent));
    m_value->setPalette(accent);
    layout->addWidget(m_value);

    auto* caption = new QLabel(u"ЭНЕРГИЯ"_s);
    QFont small = caption->font();
    small.setPixelSize(9);
    small.setBold(true);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    caption->setFont(small);
    caption->setAlignment(Qt::AlignHCenter);
    QPalette grey = caption->palette();
    grey.setColor(QPalette::WindowText, theme::color(theme::textSecondary));
    caption->setPalette(grey);
    layout->addWidget(caption);
    // Spare room around the badge does not stretch the plate; it keeps the size its labels and
    // margins ask for.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The number is shown as given, without digit grouping: 73 becomes "73%".
void EnergyBadge::setEnergy(qint64 energy) {
    m_value->setText(QString::number(energy) + u"%"_s);
}

QString EnergyBadge::valueText() const {
    return m_value->text();
}

// A parent paints before its children, so the labels lie on top of the plate.
void EnergyBadge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(today_style::accentTint());
    p.drawRoundedRect(QRectF(rect()), 20, 20);
}

} // namespace mirava
