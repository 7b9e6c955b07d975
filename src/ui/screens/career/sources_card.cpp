/*
 * Stacks a spinner and a body with two account rows in one card and switches between them by the
 * controller's state. The constructor builds everything once and ends with refresh(), which reads
 * the busy and linked flags afresh. Nothing here subscribes to the controller, so whoever learns
 * of a change has to call refresh().
 */
#include "screens/career/sources_card.h"

#include "accessibility/accessible_marks.h"
#include "career/career_controller.h"
#include "kit/progress_spinner.h"
#include "screens/career/career_look.h"
#include "screens/career/source_row.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {

// The row callbacks capture `this` and reach the controller through a reference, so the controller
// has to outlive the card.
SourcesCard::SourcesCard(CareerController& controller, QWidget* parent)
    : Card(new QWidget, 20, parent), m_controller(controller), m_spinner(new ProgressSpinner(36)),
      m_body(new QWidget),
      m_habr(new SourceRow({u"Хабр Карьера подключена"_s, u"Хабр Карьера"_s, QString()}, true,
                           [this] { m_controller.connectHabr(); })),
      m_hh(new SourceRow(
          {u"HeadHunter подключён"_s, u"HeadHunter"_s, u"Требуется регистрация OAuth-приложения"_s},
          false, [this] { m_controller.connectHh(); })) {
    setObjectName(u"sourcesCard"_s);
    m_spinner->setObjectName(u"sourcesSpinner"_s);
    m_spinner->setAccessibleName(u"Проверяю подключения"_s);
    m_habr->setObjectName(u"habrRow"_s);
    m_hh->setObjectName(u"hhRow"_s);
    auto* outer = new QVBoxLayout(child());
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_spinner);
    outer->addWidget(m_body);
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(
        accessibility::heading(careerLabel(u"Источники вакансий"_s, 18, QFont::Bold)));
    column->addWidget(careerLabel(u"Mirava показывает реальные вакансии Хабр Карьеры. Подключение "
                                  u"аккаунта нужно для персональных действий."_s,
                                  13, QFont::Normal, career_colors::secondary));
    column->addWidget(m_habr);
    column->addWidget(m_hh);
    // Runs last because it uses the spinner, the body and both rows.
    refresh();
}

void SourcesCard::refresh() {
    const bool busy = m_controller.busy();
    // Exactly one of spinner and body is shown; the rows are brought up to date even while the
    // body is hidden.
    m_spinner->setVisible(busy);
    m_body->setVisible(!busy);
    m_habr->setLinked(m_controller.habrLinked());
    m_hh->setLinked(m_controller.hhLinked());
}

} // namespace mirava
