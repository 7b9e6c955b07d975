#pragma once

#include "companion/mirava_chat_message.h"

#include <QWidget>

class QLabel;
class QToolButton;

namespace mirava {

// One message of the conversation: the user's on the accent colour with
// white text, the assistant's white with a thin light border and dark text.
// At most `maxWidth` wide; the text can be selected; a small copy button sits
// under it.
class ChatBubble : public QWidget {
    Q_OBJECT
public:
    static constexpr int maxWidth = 330;

    explicit ChatBubble(const MiravaChatMessage& message, QWidget* parent = nullptr);

    const MiravaChatMessage& message() const { return m_message; }
    QLabel* textLabel() const { return m_text; }
    QToolButton* copyButton() const { return m_copy; }

signals:
    void copyRequested(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MiravaChatMessage m_message;
    QLabel* m_text;
    QToolButton* m_copy;
};

} // namespace mirava
