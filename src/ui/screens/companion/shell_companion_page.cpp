/*
 * Builds a companion page from the shell's state and keeps its facts current. The shell's changed
 * signal drives the updates in one direction, and the naming action goes back to the shell through
 * a detached task.
 */
#include "screens/companion/shell_companion_page.h"

#include "async/detached.h"
#include "companion/shell_companion_facts.h"
#include "screens/companion/mirava_companion_page.h"
#include "shell/mirava_shell_state.h"
#include "shell/profile_actions.h"
#include "shell/save_failure_notice.h"

#include <QPointer>

namespace mirava {

QWidget* shellCompanionPage(MiravaShellState& state, std::shared_ptr<Prompts> prompts,
                            std::shared_ptr<Clipboard> clipboard) {
    // The page holds on to the naming action, so the action captures a guarded pointer that
    // becomes null if the shell state is destroyed.
    QPointer<MiravaShellState> shell(&state);
    auto editName = [shell, prompts] {
        runDetached(reportingSaveFailure(shell, editAssistantName(shell, prompts)));
    };
    auto* page = new MiravaCompanionPage(MiravaCompanionApi(state.api().config()),
                                         companionFactsFrom(state.fields()), state.secureStore(),
                                         std::move(clipboard), std::move(editName));
    // With the page as context the connection ends when the page does. Comparing first keeps
    // unrelated shell changes from reaching setFacts().
    QObject::connect(&state, &MiravaShellState::changed, page, [page, shell] {
        const CompanionFacts facts = companionFactsFrom(shell->fields());
        if (facts != page->state().facts())
            page->state().setFacts(facts);
    });
    return page;
}

} // namespace mirava
