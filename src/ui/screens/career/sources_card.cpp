#include "screens/career/sources_card.h"

#include "career/career_controller.h"
#include "kit/progress_spinner.h"
#include "screens/career/career_look.h"
#include "screens/career/source_row.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {

SourcesCard::SourcesCard(CareerController& controller, QWidget* parent)
    : Card(new QWidget, 20, parent), controller_(controller), spinner_(new ProgressSpinner(36)),
      body_(new QWidget),
      habr_(new SourceRow({u"Хабр Карьера подключена"_s, u"Хабр Карьера"_s, QString()}, true,
                          [this] { controller_.connectHabr(); })),
      hh_(new SourceRow(
          {u"HeadHunter подключён"_s, u"HeadHunter"_s, u"Требуется регистрация OAuth-приложения"_s},
          false, [this] { controller_.connectHh(); })) {
    setObjectName(u"sourcesCard"_s);
    spinner_->setObjectName(u"sourcesSpinner"_s);
    spinner_->setAccessibleName(u"Проверяю подключения"_s);
    habr_->setObjectName(u"habrRow"_s);
    hh_->setObjectName(u"hhRow"_s);
    auto* outer = new QVBoxLayout(child());
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(spinner_);
    outer->addWidget(body_);
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(careerLabel(u"Источники вакансий"_s, 18, QFont::Bold));
    column->addWidget(careerLabel(u"Mirava показывает реальные вакансии Хабр Карьеры. Подключение "
                                  u"аккаунта нужно для персональных действий."_s,
                                  13, QFont::Normal, career_colors::secondary));
    column->addWidget(habr_);
    column->addWidget(hh_);
    refresh();
}

void SourcesCard::refresh() {
    const bool busy = controller_.busy();
    spinner_->setVisible(busy);
    body_->setVisible(!busy);
    habr_->setLinked(controller_.habrLinked());
    hh_->setLinked(controller_.hhLinked());
}

} // namespace mirava
