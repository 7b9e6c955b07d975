#include "screens/career/search_section.h"

#include "async/detached.h"
#include "career/career_controller.h"
#include "kit/progress_spinner.h"
#include "kit/text_field.h"
#include "screens/career/career_look.h"
#include "screens/career/vacancy_list.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {

SearchSection::SearchSection(CareerController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller), query_(new TextField(u"Желаемая должность"_s)),
      searchButton_(new QToolButton), spinner_(new ProgressSpinner(36)),
      empty_(careerLabel(u"Введите должность и нажмите поиск."_s, 14, QFont::Normal,
                         career_colors::secondary)),
      results_(new VacancyList(controller, false)) {
    query_->setObjectName(u"queryField"_s);
    query_->setHint(u"Например, Project Manager"_s);
    query_->setText(controller_.queryText());
    connect(query_, &TextField::textChanged, this,
            [this](const QString& text) { controller_.setQueryText(text); });
    connect(query_, &TextField::submitted, this, &SearchSection::search);
    searchButton_->setObjectName(u"searchButton"_s);
    searchButton_->setIcon(theme::makeIcon(theme::Icon::Search, career_colors::accent, 24));
    searchButton_->setToolTip(u"Найти вакансии"_s);
    searchButton_->setAccessibleName(u"Найти вакансии"_s);
    searchButton_->setAutoRaise(true);
    searchButton_->setFocusPolicy(Qt::StrongFocus);
    connect(searchButton_, &QToolButton::clicked, this, &SearchSection::search);
    spinner_->setObjectName(u"searchSpinner"_s);
    spinner_->setAccessibleName(u"Загрузка"_s);
    empty_->setObjectName(u"searchEmpty"_s);
    results_->setObjectName(u"searchResults"_s);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* inputRow = new QHBoxLayout;
    inputRow->setSpacing(4);
    inputRow->addWidget(query_, 1);
    inputRow->addWidget(searchButton_, 0, Qt::AlignVCenter);
    column->addLayout(inputRow);
    column->addWidget(spinner_);
    column->addWidget(empty_);
    column->addWidget(results_);
    refresh();
}

void SearchSection::search() {
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    runDetached(controller_.search());
}

void SearchSection::refresh() {
    const bool busy = controller_.busy();
    if (query_->text() != controller_.queryText())
        query_->setText(controller_.queryText());
    searchButton_->setEnabled(!busy);
    spinner_->setVisible(busy);
    const QList<CareerMatch> results = controller_.searchResults();
    empty_->setVisible(!busy && results.isEmpty());
    results_->setVisible(!busy);
    results_->showMatches(results);
}

} // namespace mirava
