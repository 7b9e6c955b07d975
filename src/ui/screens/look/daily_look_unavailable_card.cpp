/*
 * Stacks three fixed texts in a column and paints a rounded panel behind them. The constructor
 * does all the setup, because the texts never change afterwards. Painting covers the background
 * alone; the child labels draw themselves on top of it.
 */
#include "screens/look/daily_look_unavailable_card.h"

#include "kit/editorial.h"
#include "kit/section_label.h"
#include "theme/fonts.h"
#include "theme/mirava_theme.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace mirava {
namespace {

const QColor panel(0xE8, 0xE0, 0xD9);

} // namespace

DailyLookUnavailableCard::DailyLookUnavailableCard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dailyLookUnavailableCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    column->addWidget(new SectionLabel(QStringLiteral("ОБРАЗ ДНЯ"), this));
    column->addSpacing(8);
    column->addWidget(
        editorial(QStringLiteral("Новый образ проходит финальную редактуру"), 24, this));
    column->addSpacing(8);
    auto* note =
        new QLabel(QStringLiteral("Mirava не повторяет уже показанные изображения."), this);
    note->setFont(theme::manropeFont(14));
    // A widget hands out its palette read-only, so a copy is changed and set back.
    QPalette pal = note->palette();
    pal.setColor(QPalette::WindowText, theme::color(theme::textSecondary));
    note->setPalette(pal);
    note->setWordWrap(true);
    note->setTextFormat(Qt::PlainText);
    column->addWidget(note);
}

void DailyLookUnavailableCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Without this the default pen would stroke a thin dark outline around the panel.
    painter.setPen(Qt::NoPen);
    painter.setBrush(panel);
    painter.drawRoundedRect(rect(), radius, radius);
}

} // namespace mirava
