#pragma once

#include <QString>
#include <memory>

class QWidget;

namespace mirava {

class MiravaShellState;
class Prompts;

// The one place where each navigation section gets its page. A page is built
// once, kept while its section exists, and redraws itself on the shell's
// `changed()`. `prompts` asks the user on behalf of the shell's actions.
QWidget* createSectionPage(const QString& sectionId, MiravaShellState& state,
                           std::shared_ptr<Prompts> prompts);

// The page shown after start-up until the profile is complete.
QWidget* createOnboardingPage(MiravaShellState& state);

} // namespace mirava
