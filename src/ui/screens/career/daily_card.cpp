/*
 * Builds the card for today's selection once and then redraws it from the controller. The
 * constructor creates and arranges the widgets, and refresh() copies the controller's loading
 * flag, status, selection text and matches into them. Clicks travel the other way, as detached
 * controller coroutines, so the card holds no vacancy data of its own and shows a change once
 * refresh() runs again. The vacancy list is filled here but stays out of the card's layout; the
 * user of list() gives it its place.
 */
#include "screens/career/daily_card.h"

#include "accessibility/accessible_marks.h"
#include "async/detached.h"
#include "career/career_controller.h"
#include "kit/icon_button.h"
#include "screens/career/career_look.h"
#include "screens/career/vacancy_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {

DailyCard::DailyCard(CareerController& controller, QWidget* parent)
    : Card(new QWidget, 20, parent), m_controller(controller),
      m_refresh(new IconButton(theme::Icon::Refresh, u"Обновить подборку"_s)),
      m_status(careerLabel(QString(), 13, QFont::Normal, career_colors::secondary)),
      m_selectionRow(new QWidget), m_selection(careerLabel(QString(), 14, QFont::DemiBold)),
      m_prepareSelected(filledButton(u"Подготовить отклики"_s)), m_progress(new QProgressBar),
      m_list(new VacancyList(controller, true)) {
    setObjectName(u"dailyCard"_s);
    m_refresh->setObjectName(u"refreshDailyButton"_s);
    m_refresh->setIcon(theme::makeIcon(theme::Icon::Refresh, career_colors::accent, 24));
    m_refresh->setIconSize(QSize(24, 24));
    // The handler starts the coroutine and returns at once. It does not disable the button itself:
    // refresh() does that from dailyLoading().
    connect(m_refresh, &QToolButton::clicked, this,
            [this] { runDetached(m_controller.loadDailyVacancies(true)); });
    m_status->setObjectName(u"dailyStatus"_s);
    m_selection->setObjectName(u"selectionText"_s);
    m_prepareSelected->setObjectName(u"prepareSelectedButton"_s);
    m_prepareSelected->setIcon(theme::makeIcon(theme::Icon::Sparkles, Qt::white, 18));
    connect(m_prepareSelected, &QPushButton::clicked, this,
            [this] { runDetached(m_controller.prepareSelectedDailyApplications()); });
    m_progress->setObjectName(u"dailyProgress"_s);
    // Equal minimum and maximum put QProgressBar into its busy state, a moving bar without a
    // percentage. The accessible name says in words what the bar can't show.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setMaximumHeight(4);
    m_progress->setAccessibleName(u"Подбираю вакансии"_s);
    m_list->setObjectName(u"dailyList"_s);

    auto* column = new QVBoxLayout(child());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* header = new QHBoxLayout;
    header->addWidget(
        accessibility::heading(careerLabel(u"Лучшие новые вакансии сегодня"_s, 18, QFont::Bold)),
        1);
    header->addWidget(m_refresh, 0, Qt::AlignTop);
    column->addLayout(header);
    column->addWidget(m_status);
    // A separate widget holds the text and the batch button, so refresh() hides or shows both with
    // one call.
    auto* selectionLayout = new QHBoxLayout(m_selectionRow);
    selectionLayout->setContentsMargins(0, 0, 0, 0);
    selectionLayout->addWidget(m_selection, 1);
    selectionLayout->addWidget(m_prepareSelected);
    column->addWidget(m_selectionRow);
    column->addWidget(m_progress);
    // The first fill comes last because refresh() touches widgets that must already exist.
    refresh();
}

// Loading and having matches are independent here: if a reload runs while three matches are still
// held, the progress bar shows, the refresh button is disabled, and the selection row and the
// three cards stay.
void DailyCard::refresh() {
    const bool loading = m_controller.dailyLoading();
    const bool hasMatches = !m_controller.dailyMatches().isEmpty();
    m_refresh->setEnabled(!loading);
    m_status->setText(m_controller.dailyStatusText());
    // A hidden label takes no room in the column, so an empty status leaves no gap.
    m_status->setVisible(!m_status->text().isEmpty());
    m_selectionRow->setVisible(hasMatches);
    m_selection->setText(m_controller.selectionText());
    m_prepareSelected->setEnabled(m_controller.canPrepareSelected());
    m_progress->setVisible(loading);
    m_list->showMatches(m_controller.dailyMatches());
}

} // namespace mirava
