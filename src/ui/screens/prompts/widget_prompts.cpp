/*
 * Answers the shell's questions by forwarding each one to the sheet or dialog that asks it, always
 * with the same host widget.
 */
#include "screens/prompts/widget_prompts.h"

#include "screens/prompts/assistant_name_dialog.h"
#include "screens/prompts/journal_sheet.h"
#include "screens/prompts/profile_sheet.h"
#include "screens/prompts/sign_sheet.h"

namespace mirava {

WidgetPrompts::WidgetPrompts(QWidget* host) : m_host(host) {}

QCoro::Task<std::optional<ProfileDraft>> WidgetPrompts::editProfile(ProfileDraft current,
                                                                    bool requirePhone) {
    // The task is returned without being awaited here, and ask() receives its own copy of the host
    // pointer, so a pending question does not depend on this object.
    return ProfileSheet::ask(m_host, std::move(current), requirePhone);
}

// The chooser marks no sign as the current one; every sign can be chosen.
QCoro::Task<std::optional<QString>> WidgetPrompts::chooseSign(QString) {
    return SignSheet::ask(m_host);
}

QCoro::Task<std::optional<QString>> WidgetPrompts::editJournal(QString currentText) {
    return JournalSheet::ask(m_host, std::move(currentText));
}

QCoro::Task<std::optional<AssistantDraft>>
WidgetPrompts::editAssistantName(AssistantDraft current) {
    return AssistantNameDialog::ask(m_host, std::move(current));
}

} // namespace mirava
