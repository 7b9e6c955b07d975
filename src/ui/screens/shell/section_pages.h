#pragma once

#include <QString>

class QWidget;

namespace mirava {

class MiravaShellState;

// The one place where each navigation section gets its page. A page is built
// once, kept while its section exists, and redraws itself on the shell's
// `changed()`.
QWidget* createSectionPage(const QString& sectionId, MiravaShellState& state);

// The page shown after start-up until the profile is complete.
QWidget* createOnboardingPage(MiravaShellState& state);

} // namespace mirava
