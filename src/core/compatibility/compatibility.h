#pragma once

#include <QString>

namespace mirava {

// The compatibility of two signs: a percentage, a one-word verdict and four
// short texts.
struct CompatibilityResult {
    QString advice;   // a tip for the couple
    QString care;     // where the couple needs care
    QString label;    // short verdict in capitals
    int score = 0;    // percentage, 58 to 96
    QString strength; // what brings the two together
    QString summary;  // one- or two-sentence summary

    friend bool operator==(const CompatibilityResult&, const CompatibilityResult&) = default;
};

// The result for two sign ids of the sign table, computed from their places in
// the zodiac; the order of the two matters. Throws std::invalid_argument for
// an id that is not in the table.
CompatibilityResult compatibility(const QString& yourSign, const QString& partnerSign);

// The verdict and its texts for a score, clamped into 58 to 96 first.
CompatibilityResult compatibilityVerdict(int score);

} // namespace mirava
