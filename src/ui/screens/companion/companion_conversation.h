#pragma once

#include "companion/mirava_chat_message.h"

#include <QList>
#include <QPointer>
#include <QScrollArea>

class QPropertyAnimation;
class QVBoxLayout;

namespace mirava {

class ChatBubble;

// The conversation as a scrolling list of bubbles, the user's on the right
// and the assistant's on the left, oldest first. A conversation that appears
// (stored messages loaded, or the first one sent) shows its end, and keeps
// showing it while the list lays out and the window is resized, until the
// user scrolls.
class CompanionConversation : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int scrollDurationMs = 240;
    // From the bubbles to the sides of the list.
    static constexpr int margin = 20;

    explicit CompanionConversation(QWidget* parent = nullptr);

    // Shows `messages`; bubbles already shown for the same messages are kept.
    void setMessages(const QList<MiravaChatMessage>& messages);
    QList<ChatBubble*> bubbles() const { return m_bubbles; }

    // After the next frame, if the list is on screen, scrolls to its end
    // with an ease-out motion.
    void scrollToEnd();

signals:
    void copyRequested(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void keepEnd();
    void appendBubble(const MiravaChatMessage& message);
    void animateToEnd();

    QVBoxLayout* m_column;
    QList<ChatBubble*> m_bubbles;
    QPointer<QPropertyAnimation> m_scroll;
    bool m_keepingEnd = false;
};

} // namespace mirava
