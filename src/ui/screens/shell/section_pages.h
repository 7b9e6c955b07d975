#pragma once

#include <QString>
#include <memory>

class QWidget;

namespace mirava {

class Clipboard;
class MiravaShellState;
class Prompts;
class ShareSheet;

// What the window lends the pages for the shell's actions that involve the
// user: the sheets and dialogs that ask, the share facility and the clipboard.
struct SectionPageServices {
    std::shared_ptr<Prompts> prompts;
    std::shared_ptr<ShareSheet> shareSheet;
    std::shared_ptr<Clipboard> clipboard;
};

// The one place where each navigation section gets its page. A page is built
// once, kept while its section exists, and redraws itself on the shell's
// `changed()`. Pages must not outlive the shell.
QWidget* createSectionPage(const QString& sectionId, MiravaShellState& state,
                           const SectionPageServices& services);

// The page shown after start-up until the profile is complete.
QWidget* createOnboardingPage(MiravaShellState& state);

} // namespace mirava
