#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <chrono>
#include <stdexcept>

namespace mirava {

// A program that could not be started, ran out of time or crashed.
class ProcessRunError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ProcessResult {
    int exitCode = 0;
    QString standardOutput; // decoded as UTF-8
    QString standardError;  // decoded as UTF-8
};

struct ProcessOptions {
    QString workingDirectory;              // empty: the application's own
    std::chrono::milliseconds timeLimit{}; // zero: no limit
};

// Starts external programs directly with an argument list (never through a
// command shell), with the application's environment and no standard input.
class ProcessRunner {
public:
    // Runs `program` to its end. Throws ProcessRunError when it cannot be
    // started, when it crashes, or when the time limit runs out (the program
    // is killed then).
    static QCoro::Task<ProcessResult> run(QString program, QStringList arguments,
                                          ProcessOptions options = {});
    // How many runs have started and not yet ended, so that a caller can let
    // them end (a test, before the application object goes).
    static int runsUnderWay();
};

} // namespace mirava
