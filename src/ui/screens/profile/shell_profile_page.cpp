/*
 * Connects a ProfilePage to the shell state in both directions: what the user does in the page
 * starts a detached task on the shell, and the shell's change signal refills the page from its
 * fields.
 */
#include "screens/profile/shell_profile_page.h"

#include "async/detached.h"
#include "screens/profile/profile_page.h"
#include "shell/mirava_shell_state.h"
#include "shell/profile_actions.h"
#include "shell/save_failure_notice.h"

#include <QPointer>

namespace mirava {

QWidget* shellProfilePage(MiravaShellState& state, std::shared_ptr<Prompts> prompts) {
    QPointer<MiravaShellState> shell(&state);
    ProfileActions actions;
    actions.editProfile = [shell, prompts] {
        runDetached(reportingSaveFailure(shell, editProfile(shell, prompts)));
    };
    actions.editAssistant = [shell, prompts] {
        runDetached(reportingSaveFailure(shell, editAssistantName(shell, prompts)));
    };
    // A switch flipped after the shell state is destroyed does nothing, because the weak pointer
    // is null by then.
    actions.toggleModule = [shell](const QString& id, bool enabled) {
        if (shell)
            runDetached(shell->toggleModule(id, enabled));
    };
    auto* page = new ProfilePage(std::move(actions));
    page->setValues(profileValuesFrom(state.fields()));
    // With the page as context, Qt drops this connection when either side is destroyed.
    QObject::connect(&state, &MiravaShellState::changed, page,
                     [page, shell] { page->setValues(profileValuesFrom(shell->fields())); });
    return page;
}

} // namespace mirava
