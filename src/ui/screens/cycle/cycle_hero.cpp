/*
 * Assembles the summary card for the current cycle from a settings object and a snapshot. Both are
 * read only while the constructor runs, so changed values need a new card. The rows are stacked in
 * the card's inner widget: titles with the day badge, then the progress bar, then the next-period
 * text with the edit button. The card doesn't open the editor itself; it passes the click on as
 * editRequested.
 */
#include "screens/cycle/cycle_hero.h"

#include "cycle/cycle_texts.h"
#include "kit/editorial.h"
#include "kit/section_label.h"
#include "screens/cycle/cycle_day_badge.h"
#include "screens/cycle/cycle_progress_bar.h"
#include "theme/application_theme.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "theme/mirava_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirava {

CycleHero::CycleHero(const CycleSettings& settings, const CycleSnapshot& snapshot, QWidget* parent)
    : Card(new QWidget, 22, parent), m_edit(new QPushButton(QStringLiteral("Изменить"))) {
    auto* layout = new QVBoxLayout(child());
    layout->setContentsMargins(0, 0, 0, 0);
    // The gaps between the rows differ, so they are added one by one with addSpacing below.
    layout->setSpacing(0);

    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    auto* left = new QVBoxLayout;
    left->setSpacing(6);
    left->addWidget(new SectionLabel(QStringLiteral("ТЕКУЩИЙ ЦИКЛ")));
    EditorialLabel* day =
        editorial(QString::number(snapshot.cycleDay) + QStringLiteral("-й день"), 34);
    day->setObjectName(QStringLiteral("cycleDayTitle"));
    left->addWidget(day);
    auto* phase = new QLabel(phaseTitle(snapshot.phase));
    phase->setObjectName(QStringLiteral("cyclePhaseTitle"));
    phase->setFont(theme::manropeFont(15, QFont::DemiBold));
    QPalette accent = phase->palette();
    accent.setColor(QPalette::WindowText, theme::color(theme::accent));
    phase->setPalette(accent);
    phase->setWordWrap(true);
    left->addWidget(phase);
    // The stretch gives the titles all the spare width and keeps the badge at the right edge.
    top->addLayout(left, 1);
    top->addWidget(new CycleDayBadge(snapshot.cycleDay), 0, Qt::AlignVCenter);
    layout->addLayout(top);

    layout->addSpacing(18);
    // The cast forces a fractional division: day 7 of 28 gives 0.25, where whole numbers would
    // give 0.
    auto* progress = new CycleProgressBar(qreal(snapshot.cycleDay) / settings.cycleLength());
    progress->setObjectName(QStringLiteral("cycleProgress"));
    layout->addWidget(progress);
    layout->addSpacing(12);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(8);
    auto* next = new QLabel(nextPeriodText(snapshot));
    next->setObjectName(QStringLiteral("nextPeriodText"));
    next->setWordWrap(true);
    next->setFont(theme::manropeFont(14));
    QPalette grey = next->palette();
    grey.setColor(QPalette::WindowText, theme::color(theme::textSecondary));
    next->setPalette(grey);
    // The text wraps in the remaining width, so a long phrase makes the row taller instead of
    // pushing the button out.
    bottom->addWidget(next, 1);
    m_edit->setObjectName(QStringLiteral("editCycleButton"));
    m_edit->setProperty(theme::kButtonVariantProperty, QStringLiteral("text"));
    m_edit->setIcon(theme::makeIcon(theme::Icon::Edit, theme::color(theme::accent), 18));
    // The visible caption is just "Изменить", so the accessible name adds what will be changed.
    m_edit->setAccessibleName(QStringLiteral("Изменить настройки цикла"));
    bottom->addWidget(m_edit, 0, Qt::AlignVCenter);
    layout->addLayout(bottom);

    connect(m_edit, &QPushButton::clicked, this, &CycleHero::editRequested);
}

} // namespace mirava
