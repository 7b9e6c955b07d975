#pragma once

#include <QString>

namespace mirava::test {

// Whether a child process's standard error holds a report of AddressSanitizer,
// LeakSanitizer or UndefinedBehaviorSanitizer (the sanitize build).
inline bool hasSanitizerReport(const QString& standardError) {
    return standardError.contains(QStringLiteral("Sanitizer")) ||
           standardError.contains(QStringLiteral("runtime error:"));
}

} // namespace mirava::test
