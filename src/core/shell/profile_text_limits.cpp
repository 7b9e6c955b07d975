/*
 * Cuts a text to a length limit without splitting a surrogate pair.
 */
#include "shell/profile_text_limits.h"

namespace mirava {

QString clampedText(const QString& text, int maxLength) {
    if (text.size() <= maxLength)
        return text;
    // A negative limit counts as 0 and gives an empty text.
    qsizetype end = qMax(0, maxLength);
    // With a limit of 3, two letters followed by an emoji of two units are cut to the two letters.
    if (end > 0 && text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end);
}

} // namespace mirava
