/*
 * Builds a message bubble from a label and a copy button and paints the rounded box behind them.
 * Who wrote the message decides the colours, the object name and the button's side in the
 * constructor, and the fill in paintEvent(). The label shows the text after
 * withOneLetterWordsBound(), while m_message keeps the original, and it is the original that
 * copyRequested() carries. Putting it on the clipboard is left to the receiver.
 */
#include "screens/companion/chat_bubble.h"

#include "text/typography.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "theme/mirava_theme.h"

#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {
namespace {

constexpr int radius = 18;
constexpr int padding = 14;
// Between the copy button's box and its icon.
constexpr int copyInset = 6;

// "Копировать: " and the message's start, so that the copy buttons of a
// conversation can be told apart.
QString copyName(const QString& content) {
    constexpr int shownLength = 40;
    // Line breaks and runs of spaces become single spaces, so the name reads as one line.
    const QString simplified = content.simplified();
    // A text of exactly 40 characters is kept whole; one of 41 is cut to 40 and gets an ellipsis.
    // Trimming removes a space left at the cut, so the ellipsis follows a word directly.
    const QString start = simplified.size() > shownLength
                              ? simplified.left(shownLength).trimmed() + u"…"_s
                              : simplified;
    return u"Копировать: "_s + start;
}

QColor textColor(bool fromUser) {
    return fromUser ? QColor(Qt::white) : theme::color(theme::textPrimary);
}

} // namespace

ChatBubble::ChatBubble(const MiravaChatMessage& message, QWidget* parent)
    : QWidget(parent), m_message(message),
      m_text(new QLabel(withOneLetterWordsBound(message.content))), m_copy(new QToolButton) {
    const bool fromUser = !message.isAssistant();
    setObjectName(fromUser ? u"userBubble"_s : u"assistantBubble"_s);
    setMaximumWidth(maxWidth);
    // Maximum makes the size hint the upper limit, so a short message gets a narrow bubble instead
    // of stretching to maxWidth.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);

    m_text->setObjectName(u"bubbleText"_s);
    // Markup in a message is shown as typed, not rendered as rich text.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setFont(theme::manropeFont(15));
    // Named by the message itself; who wrote it is the description.
    m_text->setAccessibleDescription(fromUser ? u"Ваше сообщение"_s : u"Ответ ассистента"_s);
    QPalette palette = m_text->palette();
    // Both roles get the same colour, so the result does not depend on which of them the label
    // draws with.
    palette.setColor(QPalette::WindowText, textColor(fromUser));
    palette.setColor(QPalette::Text, textColor(fromUser));
    m_text->setPalette(palette);

    const QColor iconColor =
        fromUser ? QColor(255, 255, 255, 200) : theme::color(theme::textSecondary);
    m_copy->setObjectName(u"copyMessageButton"_s);
    m_copy->setIcon(theme::makeIcon(theme::Icon::Copy, iconColor, 16));
    m_copy->setIconSize(QSize(16, 16));
    m_copy->setFixedSize(28, 28);
    m_copy->setToolTip(u"Копировать"_s);
    m_copy->setAccessibleName(copyName(message.content));
    m_copy->setCursor(Qt::PointingHandCursor);
    m_copy->setFocusPolicy(Qt::StrongFocus);
    m_copy->setStyleSheet(u"QToolButton { border: none; border-radius: 14px; background: "
                          "transparent; } QToolButton:hover { background: "
                          "rgba(128, 128, 128, 40); }"_s);
    connect(m_copy, &QToolButton::clicked, this, [this] { emit copyRequested(m_message.content); });

    // The text keeps `padding` from both sides; the copy button's box reaches
    // closer, so that its icon lines up with the text's edge.
    m_text->setContentsMargins(copyInset, 0, copyInset, 0);
    auto* layout = new QVBoxLayout(this);
    // The side margin is 14 - 6 = 8. The label's own inset of 6 puts the text at 14, and the
    // 16-pixel icon centred in its 28-pixel button also sits 6 in, so it lands at 14 too.
    layout->setContentsMargins(padding - copyInset, padding - 4, padding - copyInset, 4);
    layout->setSpacing(2);
    layout->addWidget(m_text);
    layout->addWidget(m_copy, 0, fromUser ? Qt::AlignRight : Qt::AlignLeft);
}

void ChatBubble::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, the 1-pixel border runs through pixel centres and is not cut
    // off at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_message.isAssistant()) {
        p.setPen(QPen(theme::color(theme::cardBorder), 1));
        p.setBrush(Qt::white);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(theme::color(theme::accent));
    }
    p.drawRoundedRect(box, radius, radius);
}

} // namespace mirava
