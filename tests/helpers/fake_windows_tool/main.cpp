// Plays sc.exe, amneziawg.exe and awg.exe, chosen by the file name it is
// started as. Its state lives in the folder named by the environment variable
// MIRAVA_FAKE_WINDOWS_TOOLS_STATE:
//   service          absent: no tunnel service; "running" or "stopped"
//   departure        queries left before a stopping service disappears
//   transfer         what "awg.exe show nvpc transfer" prints
//   installed.conf   the configuration the service was installed with
//   calls.log        one line per start: the name, then each argument,
//                    separated by tabs
//   behaviour-<role> how one role answers (roles: sc-query, awg-show,
//                    install, uninstall): "fail", "fail-silently", "hang",
//                    "crash", "linger <queries>" (uninstall: the service
//                    stops and disappears only after that many queries, -1:
//                    never) or "fail-but-run" (install: the service runs all
//                    the same).
// Output is shaped like the real programs'.

#include "utf8_command_line.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Arguments = std::vector<std::string>;

// Each start is a separate process, so files in this folder are the only memory between calls: an
// install writes them and a later query reads them. main sets the path before anything else
// touches it; with an empty path the helpers below would work in the current directory.
fs::path stateFolder;

// A missing, empty or blank file reads as "", which callers treat as not set. Trailing whitespace
// is dropped, so a file holding "running" and a newline still equals "running".
std::string readState(const std::string& name) {
    std::ifstream file(stateFolder / name, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // isspace is undefined for negative values, which a plain char holding a UTF-8 byte can have,
    // hence the cast.
    while (!content.empty() && std::isspace(static_cast<unsigned char>(content.back())))
        content.pop_back();
    return content;
}

// Replaces the whole file. A failed write ends the process with 99, so it can't pass for one of
// the answers the played programs give.
void writeState(const std::string& name, const std::string& content) {
    std::ofstream file(stateFolder / name, std::ios::binary | std::ios::trunc);
    file << content;
    // Flushing pushes the buffered bytes out while the result can still be checked; the destructor
    // would swallow the error. A file that failed to open is caught here too.
    if (!file.flush()) {
        std::fprintf(stderr, "fake tool: cannot write %s\n", name.c_str());
        std::exit(99);
    }
}

// Removing something already absent is fine, so callers need not check first.
void removeState(const std::string& name) {
    std::error_code ignored;
    fs::remove(stateFolder / name, ignored);
}

// Appends, so successive starts build up a history in order. For example, "awg.exe show nvpc
// transfer" becomes those four words separated by tabs.
void recordCall(const std::string& name, const Arguments& arguments) {
    std::ofstream log(stateFolder / "calls.log", std::ios::binary | std::ios::app);
    log << name;
    for (const std::string& argument : arguments)
        log << '\t' << argument;
    log << '\n';
    if (!log.flush())
        std::exit(99);
}

void print(FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

// Works byte by byte. The unsigned char parameter keeps tolower defined for bytes above 127.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Applies the role's failure behaviour, if any; returns the behaviour for the
// roles that interpret the rest themselves.
std::string applyFailure(const std::string& role, const std::string& failureText, int failureCode) {
    // "hang", "crash", "fail" and "fail-silently" never return from here. Anything else, such as
    // "linger 3", "fail-but-run" or "", goes back to the caller.
    const std::string behaviour = readState("behaviour-" + role);
    if (behaviour == "hang") {
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    if (behaviour == "crash")
        std::abort();
    if (behaviour == "fail") {
        print(stderr, failureText);
        std::exit(failureCode);
    }
    if (behaviour == "fail-silently")
        std::exit(failureCode);
    return behaviour;
}

const std::string serviceName = "AmneziaWGTunnel$nvpc";

// Counts one query against a service that is going away.
std::string serviceAfterOneMoreQuery() {
    std::string service = readState("service");
    const std::string departure = readState("departure");
    // Without a countdown, or with "-1", the state is reported as it stands and nothing is
    // written.
    if (service.empty() || departure.empty() || departure == "-1")
        return service;
    // With a departure of "2", the first query stores "1" and still sees the service; the second
    // reaches 0, deletes both files and reports it gone. "1" therefore means gone at the very
    // first query.
    const int left = std::atoi(departure.c_str()) - 1;
    if (left > 0) {
        writeState("departure", std::to_string(left));
        return service;
    }
    removeState("service");
    removeState("departure");
    return {};
}

int serviceControl(const Arguments& arguments) {
    // Checked before the configured failure, so a malformed command line gets the usage text even
    // when the role is set to fail or hang.
    if (arguments.size() != 2 || arguments[0] != "query") {
        print(stdout,
              "DESCRIPTION:\r\n        SC is a command line program used for "
              "communicating with the\r\n        Service Control Manager and services.\r\n");
        return 1639;
    }
    applyFailure("sc-query", "[SC] OpenSCManager FAILED 5:\r\n\r\nAccess is denied.\r\n\r\n", 5);
    // This may delete the service, so it must run once per query and its result be reused below.
    const std::string service = serviceAfterOneMoreQuery();
    // Windows service names ignore case, so both sides are lowered before comparing.
    if (service.empty() || lowerCase(arguments[1]) != lowerCase(serviceName)) {
        print(stdout, "[SC] EnumQueryServicesStatus:OpenService FAILED 1060:\r\n\r\n"
                      "The specified service does not exist as an installed service.\r\n\r\n");
        return 1060;
    }
    const bool running = service == "running";
    print(stdout, "\r\nSERVICE_NAME: " + serviceName +
                      " \r\n"
                      "        TYPE               : 10  WIN32_OWN_PROCESS  \r\n"
                      "        STATE              : " +
                      (running ? "4  RUNNING" : "1  STOPPED") +
                      " \r\n"
                      "                                (" +
                      (running ? "STOPPABLE, NOT_PAUSABLE, ACCEPTS_SHUTDOWN"
                               : "NOT_STOPPABLE, NOT_PAUSABLE, IGNORES_SHUTDOWN") +
                      ")\r\n"
                      "        WIN32_EXIT_CODE    : " +
                      (running ? "0  (0x0)" : "1077  (0x435)") +
                      "\r\n"
                      "        SERVICE_EXIT_CODE  : 0  (0x0)\r\n"
                      "        CHECKPOINT         : 0x0\r\n"
                      "        WAIT_HINT          : 0x0\r\n");
    return 0;
}

// On Windows "C:/data/nvpc.conf" is refused and the same path with backslashes passes; elsewhere
// the backslash is the refused one.
bool hasNativeSeparatorsOnly(const std::string& path) {
    const char foreignSeparator = fs::path::preferred_separator == '\\' ? '/' : '\\';
    return path.find(foreignSeparator) == std::string::npos;
}

// Every refusal comes before the first write, so a rejected install leaves the earlier state as it
// was.
int installTunnel(const std::string& configPath) {
    const std::string behaviour = applyFailure("install", "Error: Access is denied.\r\n", 1);
    const fs::path config = helpers::pathFromUtf8(configPath);
    if (!config.is_absolute() || !hasNativeSeparatorsOnly(configPath) ||
        !fs::is_regular_file(config) || config.extension() != ".conf") {
        print(stderr, "Error: Invalid configuration file path: " + configPath + "\r\n");
        return 1;
    }
    // A lingering "stopped" service counts as installed too, so reinstalling is refused until
    // queries have made it disappear.
    if (!readState("service").empty()) {
        print(stderr, "Error: Tunnel already installed and running\r\n");
        return 1;
    }
    std::ifstream file(config, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
    // The buffer iterators don't touch the stream's flags, so this reports a file that could not
    // be opened.
    if (!file) {
        print(stderr, "Error: Unable to read configuration file\r\n");
        return 1;
    }
    // Stored before the service is marked running, so a failure here exits without leaving a
    // running service that has no configuration.
    writeState("installed.conf", content);
    writeState("service", "running");
    // Placed after both writes: the caller sees exit code 1 although the service is running.
    if (behaviour == "fail-but-run") {
        print(stderr, "Error: The service did not respond to the start request in time.\r\n");
        return 1;
    }
    return 0;
}

// Takes the bare tunnel name "nvpc", not the full service name that queries use.
int uninstallTunnel(const std::string& tunnel) {
    const std::string behaviour = applyFailure(
        "uninstall", "Error: The service cannot accept control messages at this time.\r\n", 1);
    if (tunnel != "nvpc" || readState("service").empty()) {
        print(stderr, "Error: The specified service does not exist as an installed service.\r\n");
        return 1;
    }
    const std::string linger = "linger ";
    // A prefix test. "linger 3" marks the service stopped and stores "3", which later sc.exe
    // queries count down.
    if (behaviour.rfind(linger, 0) == 0) {
        writeState("service", "stopped");
        writeState("departure", behaviour.substr(linger.size()));
        return 0;
    }
    // installed.conf stays behind, so it can still be inspected after the uninstall.
    removeState("service");
    return 0;
}

int tunnelManager(const Arguments& arguments) {
    if (arguments.size() == 2 && arguments[0] == "/installtunnelservice")
        return installTunnel(arguments[1]);
    if (arguments.size() == 2 && arguments[0] == "/uninstalltunnelservice")
        return uninstallTunnel(arguments[1]);
    print(stderr, "Error: Invalid command line arguments\r\n");
    return 1;
}

int tunnelTool(const Arguments& arguments) {
    if (arguments != Arguments{"show", "nvpc", "transfer"}) {
        print(stderr, "Invalid subcommand\n");
        return 1;
    }
    applyFailure("awg-show", "Unable to access interface: Access is denied.\n", 1);
    // Reads the state directly, so asking for transfer figures does not use up a departure query.
    if (readState("service") != "running") {
        print(stderr, "Unable to access interface: The system cannot find the file specified.\n");
        return 1;
    }
    // Bypasses readState, which would strip the trailing newline. Without the file the output is
    // empty and the exit code still 0.
    std::ifstream transfer(stateFolder / "transfer", std::ios::binary);
    print(stdout, std::string((std::istreambuf_iterator<char>(transfer)),
                              std::istreambuf_iterator<char>()));
    return 0;
}

} // namespace

// Exit codes 97 and 98, like 99 above, mark trouble in the fake itself.
int main(int argc, char** argv) {
    const std::string state = helpers::environmentValue("MIRAVA_FAKE_WINDOWS_TOOLS_STATE");
    const Arguments commandLine = helpers::commandLine(argc, argv);
    if (state.empty() || commandLine.empty()) {
        std::fprintf(stderr, "fake tool: MIRAVA_FAKE_WINDOWS_TOOLS_STATE is not set\n");
        return 98;
    }
    stateFolder = helpers::pathFromUtf8(state);
    // The name as started, not the file behind it.
    const std::string name =
        lowerCase(helpers::utf8Of(helpers::pathFromUtf8(commandLine.front()).filename()));
    // Skipping the first entry is valid because an empty command line was turned away above.
    const Arguments arguments(commandLine.begin() + 1, commandLine.end());
    // Logged before dispatch, so starts that then hang, crash or carry an unknown name are
    // recorded too.
    recordCall(name, arguments);
    if (name == "sc.exe")
        return serviceControl(arguments);
    if (name == "amneziawg.exe")
        return tunnelManager(arguments);
    if (name == "awg.exe")
        return tunnelTool(arguments);
    std::fprintf(stderr, "fake tool: started under an unknown name\n");
    return 97;
}
