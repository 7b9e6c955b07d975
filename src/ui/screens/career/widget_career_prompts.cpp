#include "screens/career/widget_career_prompts.h"

#include "screens/career/batch_draft_dialog.h"
#include "screens/career/experience_dialog.h"
#include "screens/career/profile_dialog.h"

namespace mirava {

WidgetCareerPrompts::WidgetCareerPrompts(QWidget* host, OpenVacancyPage openPage)
    : host_(host), openPage_(std::move(openPage)) {}

QCoro::Task<std::optional<CareerProfile>> WidgetCareerPrompts::editProfile(CareerProfile current) {
    return ProfileDialog::ask(host_, std::move(current));
}

QCoro::Task<std::optional<QString>>
WidgetCareerPrompts::confirmExperience(QString initialText, QString title, QString actionLabel) {
    return ExperienceDialog::ask(host_, std::move(initialText), std::move(title),
                                 std::move(actionLabel));
}

QCoro::Task<> WidgetCareerPrompts::showDraft(ApplicationDraft draft, CareerVacancy vacancy) {
    return DraftDialog::show(host_, std::move(draft), std::move(vacancy), openPage_);
}

QCoro::Task<> WidgetCareerPrompts::showBatchDrafts(QList<PreparedApplication> applications) {
    return BatchDraftDialog::show(host_, std::move(applications), openPage_);
}

} // namespace mirava
