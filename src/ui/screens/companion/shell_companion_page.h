#pragma once

#include <memory>

class QWidget;

namespace mirava {

class Clipboard;
class MiravaShellState;
class Prompts;

// The companion page as the shell shows it: built from the shell's fields,
// service and encrypted store, given the shell's new values on every redraw
// (so a newly chosen assistant name shows at once), its naming actions
// running the shell's editAssistantName through `prompts`.
QWidget* shellCompanionPage(MiravaShellState& state, std::shared_ptr<Prompts> prompts,
                            std::shared_ptr<Clipboard> clipboard);

} // namespace mirava
