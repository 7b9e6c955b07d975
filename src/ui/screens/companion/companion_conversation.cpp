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
    m_column->setContentsMargins(20, 12, 20, 12);
    m_column->setSpacing(10);
    m_column->addStretch();
    setWidget(content);
    viewport()->setAutoFillBackground(false);
}

void CompanionConversation::setMessages(const QList<MiravaChatMessage>& messages) {
    qsizetype kept = 0;
    while (kept < m_bubbles.size() && kept < messages.size() &&
           m_bubbles[kept]->message() == messages[kept])
        ++kept;
    while (m_bubbles.size() > kept) {
        ChatBubble* bubble = m_bubbles.takeLast();
        QWidget* row = bubble->parentWidget();
        m_column->removeWidget(row);
        delete row;
    }
    for (qsizetype i = kept; i < messages.size(); ++i)
        appendBubble(messages[i]);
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
    QTimer::singleShot(0, this, &CompanionConversation::animateToEnd);
}

void CompanionConversation::animateToEnd() {
    if (!isVisible())
        return;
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
