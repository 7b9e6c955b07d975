#include "kit/editorial.h"

#include "accessibility/accessible_marks.h"
#include "kit/line_height.h"
#include "text/typography.h"
#include "theme/fonts.h"
#include "theme/mirava_theme.h"

namespace mirava {

namespace {

constexpr qreal lineHeight = 1.08;

// Longer words get a chance to break inside.
constexpr qsizetype longestUnbrokenWord = 20;

// Rich text breaks lines only between words, so a word longer than a line
// (a name typed without spaces) would run out of the label. Inside such a
// word a zero-width space after each character lets it break anywhere;
// never inside a surrogate pair or before a combining mark.
QString breakableWords(const QString& text) {
    QString result;
    result.reserve(text.size());
    qsizetype wordStart = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !text[i].isSpace())
            continue;
        const QStringView word = QStringView(text).mid(wordStart, i - wordStart);
        if (word.size() <= longestUnbrokenWord) {
            result += word;
        } else {
            for (qsizetype j = 0; j < word.size(); ++j) {
                result += word[j];
                const bool last = j + 1 == word.size();
                if (!last && !word[j].isHighSurrogate() && !word[j + 1].isMark())
                    result += QChar(0x200B);
            }
        }
        if (i < text.size())
            result += text[i];
        wordStart = i + 1;
    }
    return result;
}

} // namespace

EditorialLabel::EditorialLabel(const QString& text, int size, QWidget* parent)
    : WrappingLabel(parent), m_size(size) {
    setFont(theme::serifFont(size));
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, theme::color(theme::textPrimary));
    pal.setColor(QPalette::Text, theme::color(theme::textPrimary));
    setPalette(pal);
    setPlainText(text);
}

void EditorialLabel::setPlainText(const QString& text) {
    m_plainText = text;
    showLineSpaced(this, breakableWords(withOneLetterWordsBound(text)), lineHeight);
    accessibility::setName(*this, text);
}

EditorialLabel* editorial(const QString& text, int size, QWidget* parent) {
    return new EditorialLabel(text, size, parent);
}

} // namespace mirava
