#pragma once

#include <optional>

namespace mirava {

// Answers --help and --version before any window system is touched, so that
// they also work without a display: prints the text on standard output and
// returns the exit code. None when the command line asks for neither.
std::optional<int> answerInformationRequest(int& argc, char** argv);

} // namespace mirava
