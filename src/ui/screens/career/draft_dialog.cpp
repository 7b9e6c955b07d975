#include "screens/career/draft_dialog.h"

#include "kit/modal_dialog.h"
#include "screens/career/career_look.h"
#include "screens/career/draft_texts.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {

DraftDialog::DraftDialog(QWidget* host, const ApplicationDraft& draft, const CareerVacancy& vacancy,
                         OpenVacancyPage openPage) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 4, 0);
    column->setSpacing(8);
    addDraftTexts(column, draft);
    column->addWidget(
        careerLabel(u"Ничего не отправлено. Проверьте факты перед переходом на сайт вакансии."_s,
                    12, QFont::Normal, career_colors::secondary));
    dialog_ = new ModalDialog(host, u"Отклик подготовлен"_s, scrollingContent(content, 420));
    dialog_->setObjectName(u"draftDialog"_s);
    dialog_->addCancelButton(u"Закрыть"_s)->setObjectName(u"closeDraftButton"_s);
    approve_ =
        dialog_->addButton(isHabrCareerAddress(vacancy.alternateUrl) ? u"Одобрить и открыть Хабр"_s
                                                                     : u"Одобрить и открыть HH"_s,
                           [openPage = std::move(openPage), vacancy] {
                               if (openPage)
                                   openPage(vacancy);
                           });
    approve_->setObjectName(u"approveDraftButton"_s);
    approve_->setEnabled(!vacancy.alternateUrl.isEmpty());
    makeFilled(approve_);
}

QCoro::Task<> DraftDialog::show(QPointer<QWidget> host, ApplicationDraft draft,
                                CareerVacancy vacancy, OpenVacancyPage openPage) {
    if (!host)
        co_return;
    DraftDialog form(host, draft, vacancy, std::move(openPage));
    co_await form.dialog()->open();
}

} // namespace mirava
