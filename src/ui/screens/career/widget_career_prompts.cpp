/*
 * Forwards each career prompt to the matching dialog, adding the host and, for drafts, the
 * function that opens a vacancy page. The methods are not coroutines themselves; they hand the
 * dialog's task straight to the caller, who awaits it. The host is held in a QPointer, so once
 * destroyed it reads as null instead of dangling.
 */
#include "screens/career/widget_career_prompts.h"

#include "screens/career/batch_draft_dialog.h"
#include "screens/career/experience_dialog.h"
#include "screens/career/profile_dialog.h"

namespace mirava {

WidgetCareerPrompts::WidgetCareerPrompts(QWidget* host, OpenVacancyPage openPage)
    : m_host(host), m_openPage(std::move(openPage)) {}

QCoro::Task<std::optional<CareerProfile>> WidgetCareerPrompts::editProfile(CareerProfile current) {
    return ProfileDialog::ask(m_host, std::move(current));
}

QCoro::Task<std::optional<QString>>
WidgetCareerPrompts::confirmExperience(QString initialText, QString title, QString actionLabel) {
    return ExperienceDialog::ask(m_host, std::move(initialText), std::move(title),
                                 std::move(actionLabel));
}

QCoro::Task<> WidgetCareerPrompts::showDraft(ApplicationDraft draft, CareerVacancy vacancy) {
    // Only the arguments are moved; m_openPage has to survive for the next draft.
    return DraftDialog::show(m_host, std::move(draft), std::move(vacancy), m_openPage);
}

QCoro::Task<> WidgetCareerPrompts::showBatchDrafts(QList<PreparedApplication> applications) {
    return BatchDraftDialog::show(m_host, std::move(applications), m_openPage);
}

} // namespace mirava
