#include "screens/career/daily_card.h"

#include "async/detached.h"
#include "career/career_controller.h"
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
    : Card(new QWidget, 20, parent), controller_(controller), refresh_(new QToolButton),
      status_(careerLabel(QString(), 13, QFont::Normal, career_colors::secondary)),
      selectionRow_(new QWidget), selection_(careerLabel(QString(), 14, QFont::DemiBold)),
      prepareSelected_(filledButton(u"Подготовить отклики"_s)), progress_(new QProgressBar),
      list_(new VacancyList(controller, true)) {
    setObjectName(u"dailyCard"_s);
    refresh_->setObjectName(u"refreshDailyButton"_s);
    refresh_->setIcon(theme::makeIcon(theme::Icon::Refresh, career_colors::accent, 22));
    refresh_->setToolTip(u"Обновить подборку"_s);
    refresh_->setAccessibleName(u"Обновить подборку"_s);
    refresh_->setAutoRaise(true);
    refresh_->setFocusPolicy(Qt::StrongFocus);
    connect(refresh_, &QToolButton::clicked, this,
            [this] { runDetached(controller_.loadDailyVacancies(true)); });
    status_->setObjectName(u"dailyStatus"_s);
    selection_->setObjectName(u"selectionText"_s);
    prepareSelected_->setObjectName(u"prepareSelectedButton"_s);
    prepareSelected_->setIcon(theme::makeIcon(theme::Icon::Sparkles, Qt::white, 18));
    connect(prepareSelected_, &QPushButton::clicked, this,
            [this] { runDetached(controller_.prepareSelectedDailyApplications()); });
    progress_->setObjectName(u"dailyProgress"_s);
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setMaximumHeight(4);
    progress_->setAccessibleName(u"Подбираю вакансии"_s);
    list_->setObjectName(u"dailyList"_s);

    auto* column = new QVBoxLayout(child());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* header = new QHBoxLayout;
    header->addWidget(careerLabel(u"Лучшие новые вакансии сегодня"_s, 18, QFont::Bold), 1);
    header->addWidget(refresh_, 0, Qt::AlignTop);
    column->addLayout(header);
    column->addWidget(status_);
    auto* selectionLayout = new QHBoxLayout(selectionRow_);
    selectionLayout->setContentsMargins(0, 0, 0, 0);
    selectionLayout->addWidget(selection_, 1);
    selectionLayout->addWidget(prepareSelected_);
    column->addWidget(selectionRow_);
    column->addWidget(progress_);
    refresh();
}

void DailyCard::refresh() {
    const bool loading = controller_.dailyLoading();
    const bool hasMatches = !controller_.dailyMatches().isEmpty();
    refresh_->setEnabled(!loading);
    status_->setText(controller_.dailyStatusText());
    selectionRow_->setVisible(hasMatches);
    selection_->setText(controller_.selectionText());
    prepareSelected_->setEnabled(controller_.canPrepareSelected());
    progress_->setVisible(loading);
    list_->showMatches(controller_.dailyMatches());
}

} // namespace mirava
