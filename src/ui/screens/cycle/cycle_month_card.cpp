/*
 * Combines a month title with its two arrow buttons, the calendar grid and a colour legend in one
 * card. The arrows don't change the month themselves: they emit previousRequested or
 * nextRequested, and the owner answers by calling setMonth. That call updates the title and, for a
 * different month, the calendar. The shown month is kept in the calendar alone, so there is no
 * second copy to hold in step.
 */
#include "screens/cycle/cycle_month_card.h"

#include "cycle/cycle_texts.h"
#include "kit/flow_layout.h"
#include "kit/page_column_layout.h"
#include "screens/cycle/cycle_calendar.h"
#include "screens/cycle/cycle_legend.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "theme/mirava_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace mirava {

namespace {

// Returns a button without a parent, which it gets when its row layout takes it in. It shows only
// an icon, so the name serves both as the accessible name and as the tooltip. The radius of 20 is
// half the side, which makes the hover and pressed backgrounds round.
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
    // The header, the grid and the legend share one column no wider than the
    // grid's widest, centred in a wide card.
    auto* column = new PageColumnLayout(0, CycleCalendar::maximumWidth, child());
    // Applies to the gaps between the header, the grid and the legend alike.
    column->setSpacing(12);

    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("monthHeader"));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(4);
    headerRow->addWidget(m_previous);
    m_title->setFont(theme::serifFont(21));
    m_title->setObjectName(QStringLiteral("monthTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    // The title takes the room between the chevrons whatever its length, so
    // the chevrons stay put from month to month.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QPalette dark = m_title->palette();
    dark.setColor(QPalette::WindowText, theme::color(theme::textPrimary));
    m_title->setPalette(dark);
    headerRow->addWidget(m_title, 1);
    headerRow->addWidget(m_next);
    column->addWidget(header);

    m_calendar->setObjectName(QStringLiteral("cycleCalendar"));
    column->addWidget(m_calendar);

    auto* legend = new QWidget;
    legend->setObjectName(QStringLiteral("cycleLegend"));
    // A flow layout moves entries to a new line when a narrow card can't hold them side by side.
    auto* flow = new FlowLayout(legend, 16, 8);
    flow->setContentsMargins(0, 4, 0, 0);
    // Only the three marked phases are listed; follicular and luteal days share the plain, almost
    // white look and have no entry.
    flow->addWidget(new CycleLegend(CyclePhase::menstruation, QStringLiteral("Менструация")));
    flow->addWidget(new CycleLegend(CyclePhase::fertile, QStringLiteral("Фертильные дни")));
    flow->addWidget(new CycleLegend(CyclePhase::ovulation, QStringLiteral("Овуляция")));
    column->addWidget(legend);

    // The calendar was already built with this month, so the call only fills in the title here.
    setMonth(month, today);
    connect(m_previous, &QToolButton::clicked, this, &CycleMonthCard::previousRequested);
    connect(m_next, &QToolButton::clicked, this, &CycleMonthCard::nextRequested);
}

void CycleMonthCard::setMonth(QDate month, QDate today) {
    m_title->setText(monthTitle(month));
    m_title->setAccessibleName(monthTitle(month));
    // The calendar stores the first day of its month, so the argument is reduced to the same form:
    // 15 March matches a stored 1 March. Without this, a date later in the shown month would
    // delete and rebuild all the cells.
    if (m_calendar->month() != QDate(month.year(), month.month(), 1))
        m_calendar->setMonth(month, today);
}

} // namespace mirava
