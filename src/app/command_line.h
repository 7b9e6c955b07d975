#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace mirava {

// A command line that cannot be followed; the message names the problem.
class CommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the command line asks for.
struct CommandLine {
    std::optional<QString> dataDir;            // --data-dir DIR: the data folder to use
    std::optional<QString> screenshotPath;     // --screenshot FILE.png: render once and exit
    QString section = QStringLiteral("today"); // --section ID, with --screenshot
    std::optional<QSize> size;                 // --size WxH: the window size
    bool quitAfterFirstPaint = false;          // --quit-after-first-paint
    // --help or --version: the text for standard output; nothing else runs.
    std::optional<QString> information;
};

// The largest window that can be shown and rendered: a screenshot of it
// still fits a pixmap.
inline constexpr QSize maximumWindowSize{8192, 8192};

// Reads the arguments (the program name first); throws CommandLineError.
CommandLine parseCommandLine(const QStringList& arguments);

} // namespace mirava
