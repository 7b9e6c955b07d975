#include "screens/cycle/cycle_month_card.h"

#include "cycle/cycle_texts.h"
#include "kit/flow_layout.h"
#include "screens/cycle/cycle_calendar.h"
#include "screens/cycle/cycle_day_appearance.h"
#include "screens/cycle/cycle_legend.h"
#include "theme/icons.h"
#include "theme/mirava_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace mirava {

namespace {

QToolButton* chevron(theme::Icon icon, const QString& name) {
    auto* button = new QToolButton;
    button->setIcon(theme::makeIcon(icon, theme::color(theme::textPrimary), 24));
    button->setIconSize(QSize(24, 24));
    button->setFixedSize(40, 40);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setStyleSheet(
        QStringLiteral("QToolButton { border: none; border-radius: 20px; background: transparent; }"
                       "QToolButton:hover { background: rgba(122, 48, 69, 20); }"
                       "QToolButton:pressed { background: rgba(122, 48, 69, 26); }"));
    return button;
}

} // namespace

CycleMonthCard::CycleMonthCard(QDate month, const CycleSettings& settings, QDate today,
                               QWidget* parent)
    : Card(new QWidget, 18, parent),
      m_previous(chevron(theme::Icon::ChevronLeft, QStringLiteral("Предыдущий месяц"))),
      m_title(new QLabel),
      m_next(chevron(theme::Icon::ChevronRight, QStringLiteral("Следующий месяц"))),
      m_calendar(new CycleCalendar(month, settings, today)) {
    auto* layout = new QVBoxLayout(child());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(4);
    header->addWidget(m_previous);
    QFont serif(QStringLiteral("serif"));
    serif.setStyleHint(QFont::Serif);
    serif.setPixelSize(21);
    serif.setWeight(QFont::Medium);
    m_title->setFont(serif);
    m_title->setObjectName(QStringLiteral("monthTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    QPalette dark = m_title->palette();
    dark.setColor(QPalette::WindowText, theme::color(theme::textPrimary));
    m_title->setPalette(dark);
    header->addWidget(m_title, 1);
    header->addWidget(m_next);
    layout->addLayout(header);

    m_calendar->setObjectName(QStringLiteral("cycleCalendar"));
    layout->addWidget(m_calendar);

    auto* legend = new QWidget;
    auto* flow = new FlowLayout(legend, 16, 8);
    flow->setContentsMargins(0, 4, 0, 0);
    flow->addWidget(
        new CycleLegend(QColor::fromRgb(menstruationColor), QStringLiteral("Менструация")));
    flow->addWidget(
        new CycleLegend(QColor::fromRgb(fertileColor), QStringLiteral("Фертильные дни")));
    flow->addWidget(new CycleLegend(QColor::fromRgb(ovulationColor), QStringLiteral("Овуляция")));
    layout->addWidget(legend);

    setMonth(month, today);
    connect(m_previous, &QToolButton::clicked, this, &CycleMonthCard::previousRequested);
    connect(m_next, &QToolButton::clicked, this, &CycleMonthCard::nextRequested);
}

void CycleMonthCard::setMonth(QDate month, QDate today) {
    m_title->setText(monthTitle(month));
    m_title->setAccessibleName(monthTitle(month));
    if (m_calendar->month() != QDate(month.year(), month.month(), 1))
        m_calendar->setMonth(month, today);
}

} // namespace mirava
