#pragma once

#include "compatibility/compatibility.h"

#include <QString>

namespace mirava {

// The compatibility screen's two chosen signs; they start at libra and leo
// every time the screen is built and are never stored.
struct CompatibilityPageState {
    QString yourSign = QStringLiteral("libra");
    QString partnerSign = QStringLiteral("leo");

    CompatibilityResult result() const { return compatibility(yourSign, partnerSign); }
};

} // namespace mirava
