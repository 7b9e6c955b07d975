#include "text/typography.h"

namespace mirava {
namespace {

constexpr char16_t nonBreakingSpace = 0x00A0;

bool isBindingLetter(QChar c) {
    return QStringView(u"вискоуаВИСКОУА").contains(c);
}

// Whether a character before the letter makes it part of a longer word or a
// shortening ("из-за", "т.е.", "д'Артаньян"), not a word of its own.
bool joinsWord(QChar c) {
    return c.isLetterOrNumber() || c.isMark() || c == u'-' || c == QChar(0x2010) || c == u'.' ||
           c == u'\'' || c == QChar(0x2019);
}

} // namespace

QString withOneLetterWordsBound(const QString& text) {
    QString result;
    result.reserve(text.size());
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size) {
        const QChar c = text[i];
        result += c;
        ++i;
        if (!isBindingLetter(c) || (i >= 2 && joinsWord(text[i - 2])))
            continue;
        qsizetype spacesEnd = i;
        while (spacesEnd < size && text[spacesEnd] == u' ')
            ++spacesEnd;
        const bool wordFollows = spacesEnd > i && spacesEnd < size && !text[spacesEnd].isSpace();
        if (!wordFollows)
            continue;
        result += QChar(nonBreakingSpace);
        i = spacesEnd;
    }
    return result;
}

} // namespace mirava
