/*
 * Keeps a column of bubble rows in step with a message list and decides where the scroll bar
 * stands. Two mechanisms move the bar: m_keepingEnd pins it to its maximum whenever the range
 * changes or the list is shown, and animateToEnd() glides there through m_scroll. The pin steps
 * aside while an animation exists, and scrolling by the user releases it.
 */
#include "screens/companion/companion_conversation.h"

#include "screens/companion/chat_bubble.h"

#include <QHBoxLayout>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {

CompanionConversation::CompanionConversation(QWidget* parent)
    : QScrollArea(parent), m_column(nullptr) {
    setObjectName(u"companionConversation"_s);
    setAccessibleName(u"Разговор"_s);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(margin, 12, margin, 12);
    m_column->setSpacing(10);
    // Rows are appended after this stretch, so a short conversation rests at the bottom of the
    // viewport.
    m_column->addStretch();
    setWidget(content);
    viewport()->setAutoFillBackground(false);
    QScrollBar* bar = verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, [this](int, int maximum) {
        // The scroll bar sits inside the right margin, so the bubbles keep
        // theirs whether it shows or not.
        const int right = margin - (maximum > 0 ? verticalScrollBar()->sizeHint().width() : 0);
        // With a bar 8 wide, for example, the right margin drops from 20 to 12, and 12 + 8 matches
        // the 20 on the left.
        if (m_column->contentsMargins().right() != right)
            m_column->setContentsMargins(margin, 12, right, 12);
        if (m_keepingEnd)
            keepEnd();
    });
    // Any scrolling of the user's own ends the hold on the end.
    connect(bar, &QScrollBar::actionTriggered, this, [this] { m_keepingEnd = false; });
    connect(bar, &QScrollBar::sliderPressed, this, [this] { m_keepingEnd = false; });
}

void CompanionConversation::showEvent(QShowEvent* event) {
    QScrollArea::showEvent(event);
    if (m_keepingEnd)
        keepEnd();
}

void CompanionConversation::keepEnd() {
    if (m_scroll)
        return;
    // setValue() does not emit actionTriggered, so this move leaves the hold in place.
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

// Keeps the longest common prefix and rebuilds the rest: with A, B, C shown and A, B, D given,
// kept is 2, C is deleted and D is appended.
void CompanionConversation::setMessages(const QList<MiravaChatMessage>& messages) {
    qsizetype kept = 0;
    while (kept < m_bubbles.size() && kept < messages.size() &&
           m_bubbles[kept]->message() == messages[kept])
        ++kept;
    while (m_bubbles.size() > kept) {
        ChatBubble* bubble = m_bubbles.takeLast();
        QWidget* row = bubble->parentWidget();
        m_column->removeWidget(row);
        // The row is the bubble's parent, so the bubble goes with it.
        delete row;
    }
    // Tested after the removal, so a list whose first message changed also counts as appearing.
    const bool appears = m_bubbles.isEmpty() && !messages.isEmpty();
    for (qsizetype i = kept; i < messages.size(); ++i)
        appendBubble(messages[i]);
    if (appears) {
        m_keepingEnd = true;
        keepEnd();
    } else if (messages.isEmpty()) {
        m_keepingEnd = false;
    }
}

void CompanionConversation::appendBubble(const MiravaChatMessage& message) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bubble = new ChatBubble(message);
    connect(bubble, &ChatBubble::copyRequested, this, &CompanionConversation::copyRequested);
    if (message.isAssistant()) {
        layout->addWidget(bubble);
        layout->addStretch();
    } else {
        layout->addStretch();
        layout->addWidget(bubble);
    }
    m_column->addWidget(row);
    m_bubbles.append(bubble);
}

void CompanionConversation::scrollToEnd() {
    // Going through the event loop first lets rows added in this call be laid out before the end
    // is measured.
    QTimer::singleShot(0, this, &CompanionConversation::animateToEnd);
}

void CompanionConversation::animateToEnd() {
    if (!isVisible())
        return;
    // Two animations would fight over the same bar value, so the old one stops and the new one
    // starts from where the bar is.
    if (m_scroll)
        m_scroll->stop();
    QScrollBar* bar = verticalScrollBar();
    auto* animation = new QPropertyAnimation(bar, "value", this);
    animation->setDuration(scrollDurationMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setStartValue(bar->value());
    animation->setEndValue(bar->maximum());
    // Bubbles added just now may still enlarge the list while it moves.
    connect(bar, &QScrollBar::rangeChanged, animation,
            [animation](int, int maximum) { animation->setEndValue(maximum); });
    m_scroll = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace mirava
