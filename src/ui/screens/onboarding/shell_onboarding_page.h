#pragma once

class QWidget;

namespace mirava {

class MiravaShellState;

// The onboarding page as the shell shows it: "Продолжить" runs the shell's
// completeOnboarding, and the birth-date picker ends at the shell clock's
// today. The page must not outlive the shell.
QWidget* shellOnboardingPage(MiravaShellState& state);

} // namespace mirava
