/*
 * Plays the shell's prompts without a window: a call records what it was opened with, copies the
 * scripted answer and returns it a turn of the event loop later. Answers are not used up, so one
 * stays in force for repeated calls until the test changes it.
 */
#include "support/scripted_prompts.h"

#include "async/event_loop_hop.h"

namespace mirava {

// Each answer comes from a later turn of the event loop, as a real sheet's would.

QCoro::Task<std::optional<ProfileDraft>> ScriptedPrompts::editProfile(ProfileDraft current,
                                                                      bool requirePhone) {
    profileShown.append(current);
    // Grows together with profileShown, so the same index in both lists describes the same call.
    requirePhoneShown.append(requirePhone);
    const std::optional<ProfileDraft> answer = profileAnswer;
    co_await nextEventLoopTurn();
    co_return answer;
}

QCoro::Task<std::optional<QString>> ScriptedPrompts::chooseSign(QString currentSign) {
    signShown.append(currentSign);
    const std::optional<QString> answer = signAnswer;
    co_await nextEventLoopTurn();
    co_return answer;
}

QCoro::Task<std::optional<QString>> ScriptedPrompts::editJournal(QString currentText) {
    journalShown.append(currentText);
    const std::optional<QString> answer = journalAnswer;
    co_await nextEventLoopTurn();
    co_return answer;
}

QCoro::Task<std::optional<AssistantDraft>>
ScriptedPrompts::editAssistantName(AssistantDraft current) {
    assistantShown.append(current);
    const std::optional<AssistantDraft> answer = assistantAnswer;
    co_await nextEventLoopTurn();
    co_return answer;
}

} // namespace mirava
