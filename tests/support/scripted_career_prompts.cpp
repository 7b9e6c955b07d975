/*
 * Plays the career dialogs without a window: a call records its arguments, takes the answer set at
 * that moment and finishes a turn of the event loop later. The two calls that show drafts have no
 * answer to give, so they only record and yield.
 */
#include "support/scripted_career_prompts.h"

#include "async/event_loop_hop.h"

namespace mirava {

// Each answer comes from a later turn of the event loop, as a real dialog's would.

QCoro::Task<std::optional<CareerProfile>>
ScriptedCareerPrompts::editProfile(CareerProfile current) {
    profileShown.append(current);
    // Copied before the hop, so changing profileAnswer during the wait affects later calls only.
    const std::optional<CareerProfile> answer = profileAnswer;
    co_await nextEventLoopTurn();
    co_return answer;
}

QCoro::Task<std::optional<QString>>
ScriptedCareerPrompts::confirmExperience(QString initialText, QString title, QString actionLabel) {
    experienceShown.append(ExperienceRequest{initialText, title, actionLabel});
    const std::optional<QString> answer = experienceAnswer;
    co_await nextEventLoopTurn();
    co_return answer;
}

QCoro::Task<> ScriptedCareerPrompts::showDraft(ApplicationDraft draft, CareerVacancy vacancy) {
    draftsShown.append({draft, vacancy});
    co_await nextEventLoopTurn();
}

QCoro::Task<> ScriptedCareerPrompts::showBatchDrafts(QList<PreparedApplication> applications) {
    batchesShown.append(applications);
    co_await nextEventLoopTurn();
}

} // namespace mirava
