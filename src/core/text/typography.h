#pragma once

#include <QString>

namespace mirava {

// Russian typesetting for shown texts: a one-letter preposition, conjunction
// or particle ("в", "и", "с", "к", "о", "у", "а", in either case) is tied to
// the word after it with a non-breaking space, so no line ends with it. The
// spaces that follow such a word become one non-breaking space; line breaks
// the text holds are kept, and everything else is left as it is.
QString withOneLetterWordsBound(const QString& text);

} // namespace mirava
