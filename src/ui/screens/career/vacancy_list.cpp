#include "screens/career/vacancy_list.h"

#include "async/detached.h"
#include "career/career_controller.h"
#include "kit/card.h"
#include "kit/page_column_layout.h"
#include "screens/career/stage_menu.h"
#include "screens/career/vacancy_card.h"
#include "screens/career/vacancy_subject.h"

#include <QCheckBox>

using namespace Qt::StringLiterals;

namespace mirava {

VacancyList::VacancyList(CareerController& controller, bool selectable, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_selectable(selectable),
      m_column(new PageColumnLayout(Card::shadowMargins(), QWIDGETSIZE_MAX, this)) {
    // The list reaches out by a card's shadow like a card does, and its cards
    // reach back: their boxes line up with the page's other cards, 14 apart.
    setProperty(Card::columnOfCardsProperty, true);
}

QMap<QString, std::optional<VacancyStage>>
VacancyList::stagesOf(const QList<CareerMatch>& matches) const {
    QMap<QString, std::optional<VacancyStage>> stages;
    for (const CareerMatch& match : matches)
        stages.insert(match.vacancy.id, m_controller.stageOf(match.vacancy.id));
    return stages;
}

void VacancyList::showMatches(const QList<CareerMatch>& matches) {
    const auto stages = stagesOf(matches);
    if (matches != m_shown || m_cards.size() != matches.size()) {
        m_shown = matches;
        m_shownStages = stages;
        rebuild(matches);
    } else if (stages != m_shownStages) {
        // Only stages changed: the cards stay, so the one acted on keeps its
        // place and its focus.
        m_shownStages = stages;
        for (qsizetype i = 0; i < m_cards.size(); ++i)
            m_cards[i]->stageMenu()->setStage(stages.value(m_shown[i].vacancy.id));
    }
    const QSet<QString> selected = m_controller.selectedIds();
    for (qsizetype i = 0; i < m_checkBoxes.size(); ++i) {
        const bool ticked = selected.contains(m_shown[i].vacancy.id);
        if (m_checkBoxes[i]->isChecked() != ticked)
            m_checkBoxes[i]->setChecked(ticked);
    }
}

void VacancyList::rebuild(const QList<CareerMatch>& matches) {
    // The old rows may hold the widget whose signal led here: they go once
    // control is back in the event loop.
    while (QLayoutItem* item = m_column->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    m_cards.clear();
    m_checkBoxes.clear();
    for (const CareerMatch& match : matches) {
        const CareerVacancy vacancy = match.vacancy;
        VacancyCardActions actions;
        actions.prepare = [this, vacancy] { runDetached(m_controller.prepare(vacancy)); };
        actions.changeStage = [this, vacancy](std::optional<VacancyStage> stage) {
            runDetached(m_controller.setStage(vacancy, stage));
        };
        actions.openPage = [this, vacancy] { m_controller.openVacancyPage(vacancy); };
        auto* card = new VacancyCard(match, m_controller.stageOf(vacancy.id), std::move(actions));
        m_cards.append(card);
        m_column->addWidget(card);
        if (!m_selectable)
            continue;
        QCheckBox* check =
            card->addSelectionBox(actionOnVacancy(u"Выбрать для откликов"_s, vacancy));
        check->setObjectName(u"dailyCheckBox"_s);
        connect(check, &QCheckBox::toggled, this, [this, id = vacancy.id](bool ticked) {
            if (m_controller.selectedIds().contains(id) != ticked)
                m_controller.setSelected(id, ticked);
        });
        m_checkBoxes.append(check);
    }
}

} // namespace mirava
