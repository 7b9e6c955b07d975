#include "screens/onboarding/shell_onboarding_page.h"

#include "screens/onboarding/onboarding_page.h"
#include "shell/mirava_shell_state.h"
#include "shell/onboarding_actions.h"
#include "shell/save_failure_notice.h"

namespace mirava {

QWidget* shellOnboardingPage(MiravaShellState& state) {
    QPointer<MiravaShellState> shell(&state);
    // The shell owns its pages and outlives them: its clock is borrowed.
    std::shared_ptr<const Clock> clock(std::shared_ptr<const Clock>(), &state.clock());
    return new OnboardingPage(
        [shell](OnboardingAnswers answers) {
            return reportingSaveFailure(shell, completeOnboarding(shell, std::move(answers)));
        },
        std::move(clock));
}

} // namespace mirava
