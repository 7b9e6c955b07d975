#pragma once

// The command line and environment of a helper program as UTF-8, and paths
// made from UTF-8, the same on Linux and Windows. A Windows program's narrow
// argv and getenv are in the system's code page, which cannot hold every
// path (a Cyrillic user's temporary folder), so there they are read from
// the UTF-16 originals.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>
#endif

namespace helpers {

#ifdef _WIN32
inline std::string toUtf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size > 0 ? size - 1 : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    return utf8;
}
#endif

// Every argument, the program's own name first.
inline std::vector<std::string> commandLine(int argc, char** argv) {
#ifdef _WIN32
    (void)argc;
    (void)argv;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i)
        arguments.push_back(toUtf8(wide[i]));
    LocalFree(wide);
    return arguments;
#else
    return {argv, argv + argc};
#endif
}

// The variable's value, empty when it is not set.
inline std::string environmentValue(const char* name) {
#ifdef _WIN32
    const std::wstring wideName(name, name + std::char_traits<char>::length(name));
    const wchar_t* value = _wgetenv(wideName.c_str());
    return value ? toUtf8(value) : std::string();
#else
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
#endif
}

inline std::filesystem::path pathFromUtf8(const std::string& text) {
    return {std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size())};
}

inline std::string utf8Of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {reinterpret_cast<const char*>(text.data()), text.size()};
}

} // namespace helpers
