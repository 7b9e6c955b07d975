#pragma once

#include <memory>

class QWidget;

namespace mirava {

class MiravaShellState;
class Prompts;

// The profile page as the shell shows it: filled from the shell's fields and
// refilled on every redraw; "Изменить профиль" runs the shell's editProfile,
// the assistant row its editAssistantName, and each switch its toggleModule,
// asking the user through `prompts`.
QWidget* shellProfilePage(MiravaShellState& state, std::shared_ptr<Prompts> prompts);

} // namespace mirava
