#include "information_request.h"

#include "command_line.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstring>

namespace mirava {
namespace {

// A cheap look at the raw arguments: only when one of them is spelled like
// a help or version option is the command line parsed here.
bool mentionsInformationOption(int argc, char** argv) {
    static constexpr const char* spellings[] = {
        "-h", "-?", "--help", "-help", "--help-all", "-help-all", "-v", "--version", "-version"};
    for (int i = 1; i < argc; ++i) {
        for (const char* spelling : spellings) {
            if (std::strcmp(argv[i], spelling) == 0)
                return true;
        }
    }
    return false;
}

} // namespace

std::optional<int> answerInformationRequest(int& argc, char** argv) {
    if (!mentionsInformationOption(argc, argv))
        return std::nullopt;
    const QCoreApplication core(argc, argv);
    std::optional<QString> information;
    try {
        information = parseCommandLine(QCoreApplication::arguments()).information;
    } catch (const CommandLineError&) {
        // Not a request for information after all; the normal start reports it.
    }
    if (!information)
        return std::nullopt;
    std::fputs(qUtf8Printable(*information), stdout);
    std::fflush(stdout);
    return 0;
}

} // namespace mirava
