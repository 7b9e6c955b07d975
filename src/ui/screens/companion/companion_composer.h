#pragma once

#include <QWidget>

class QPlainTextEdit;
class QToolButton;

namespace mirava {

class TextField;

// The bar at the bottom of the companion screen: a text field of one to five
// lines where Enter sends and Shift+Enter starts a new line, a paste button
// and the send button.
class CompanionComposer : public QWidget {
    Q_OBJECT
public:
    explicit CompanionComposer(QWidget* parent = nullptr);

    TextField* field() const { return m_field; }
    QPlainTextEdit* editor() const;
    QToolButton* pasteButton() const { return m_paste; }
    QToolButton* sendButton() const { return m_send; }

    // Replaces the text and collapses the selection to `caret`, without
    // reporting it as typed.
    void showText(const QString& text, int caret);
    void setSending(bool sending);

signals:
    // The user typed or moved the selection: the text, selection start and end.
    void edited(const QString& text, int selectionStart, int selectionEnd);
    void sendRequested();
    void pasteRequested();

private:
    void reportEdit();

    TextField* m_field;
    QToolButton* m_paste;
    QToolButton* m_send;
    bool m_showing = false;
};

} // namespace mirava
