#pragma once

#include <QString>

namespace mirava {

// The longest profile texts the editors accept, in UTF-16 code units (what
// the counters show). A value read back from the settings that is longer is
// used cut to its limit; the stored value stays as it is until the user
// saves that field again.
namespace profile_text_limits {
inline constexpr int userName = 80;
inline constexpr int phone = 32;
inline constexpr int assistantName = 24;
inline constexpr int journalEntry = 5000;
} // namespace profile_text_limits

// The first `maxLength` code units of `text`, without a lone half of a
// surrogate pair at the cut.
QString clampedText(const QString& text, int maxLength);

} // namespace mirava
