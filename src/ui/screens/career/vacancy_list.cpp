#include "screens/career/vacancy_list.h"

#include "async/detached.h"
#include "career/career_controller.h"
#include "screens/career/vacancy_card.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {

VacancyList::VacancyList(CareerController& controller, bool selectable, QWidget* parent)
    : QWidget(parent), controller_(controller), selectable_(selectable),
      column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(12);
}

QMap<QString, std::optional<VacancyStage>>
VacancyList::stagesOf(const QList<CareerMatch>& matches) const {
    QMap<QString, std::optional<VacancyStage>> stages;
    for (const CareerMatch& match : matches)
        stages.insert(match.vacancy.id, controller_.stageOf(match.vacancy.id));
    return stages;
}

void VacancyList::showMatches(const QList<CareerMatch>& matches) {
    const auto stages = stagesOf(matches);
    if (matches != shown_ || stages != shownStages_ || cards_.size() != matches.size()) {
        shown_ = matches;
        shownStages_ = stages;
        rebuild(matches);
    }
    const QSet<QString> selected = controller_.selectedIds();
    for (qsizetype i = 0; i < checkBoxes_.size(); ++i) {
        const bool ticked = selected.contains(shown_[i].vacancy.id);
        if (checkBoxes_[i]->isChecked() != ticked)
            checkBoxes_[i]->setChecked(ticked);
    }
}

void VacancyList::rebuild(const QList<CareerMatch>& matches) {
    // The old rows may hold the widget whose signal led here: they go once
    // control is back in the event loop.
    while (QLayoutItem* item = column_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    cards_.clear();
    checkBoxes_.clear();
    for (const CareerMatch& match : matches) {
        const CareerVacancy vacancy = match.vacancy;
        VacancyCardActions actions;
        actions.prepare = [this, vacancy] { runDetached(controller_.prepare(vacancy)); };
        actions.changeStage = [this, vacancy](std::optional<VacancyStage> stage) {
            runDetached(controller_.setStage(vacancy, stage));
        };
        actions.openPage = [this, vacancy] { controller_.openVacancyPage(vacancy); };
        auto* card = new VacancyCard(match, controller_.stageOf(vacancy.id), std::move(actions));
        cards_.append(card);
        if (!selectable_) {
            column_->addWidget(card);
            continue;
        }
        auto* row = new QWidget;
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(6);
        auto* check = new QCheckBox;
        check->setObjectName(u"dailyCheckBox"_s);
        check->setAccessibleName(u"Выбрать для откликов: "_s + vacancy.title);
        check->setFocusPolicy(Qt::StrongFocus);
        connect(check, &QCheckBox::toggled, this, [this, id = vacancy.id](bool ticked) {
            if (controller_.selectedIds().contains(id) != ticked)
                controller_.setSelected(id, ticked);
        });
        checkBoxes_.append(check);
        layout->addWidget(check, 0, Qt::AlignTop);
        layout->addWidget(card, 1);
        column_->addWidget(row);
    }
}

} // namespace mirava
