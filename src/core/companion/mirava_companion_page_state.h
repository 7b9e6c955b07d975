#pragma once

#include "companion/mirava_chat_message.h"
#include "companion/mirava_companion_api.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

namespace mirava {

class Clipboard;
class SecureStore;
struct SecureRead;

// The companion screen's own state and operations: the conversation, the
// reply being awaited and the composer's text with its selection. The
// conversation is kept in the encrypted store (its last 40 messages); when
// that store cannot be used, it lives in memory for this run and the user is
// told so once. Every wait is followed by a check that the state still
// exists: a reply that arrives after the screen is gone is dropped and not
// stored.
class MiravaCompanionPageState : public QObject {
    Q_OBJECT
public:
    // Longest user message, in characters, after trimming.
    static constexpr qsizetype maxMessageLength = 2000;

    struct Actions {
        // Opens the shell's naming dialog.
        std::function<void()> editAssistantName;
        // Asks whether the conversation is to be deleted; true only for "Удалить".
        std::function<QCoro::Task<bool>()> confirmClear;
    };

    MiravaCompanionPageState(MiravaCompanionApi api, CompanionFacts facts,
                             std::shared_ptr<SecureStore> store,
                             std::shared_ptr<Clipboard> clipboard, Actions actions,
                             QObject* parent = nullptr);

    const CompanionFacts& facts() const { return m_facts; }
    // The shell's values changed (a new assistant name, say).
    void setFacts(CompanionFacts facts);

    const QList<MiravaChatMessage>& messages() const { return m_messages; }
    bool isSending() const { return m_sending; }

    QString composerText() const { return m_composerText; }
    int selectionStart() const { return m_selectionStart; }
    int selectionEnd() const { return m_selectionEnd; }
    // What the user typed or selected; emits nothing.
    void setComposer(const QString& text, int selectionStart, int selectionEnd);

    // Restores the stored conversation. A stored text that is not a JSON list
    // is deleted; a stored file that could not be decrypted (the store kept
    // it aside) is told with the place of the copy. A send asked for meanwhile runs once it is
    // restored.
    QCoro::Task<> load();
    // Sends `text` (a suggested opening) or else the composer's text, and
    // appends the reply. Does nothing while a reply is awaited or the history
    // is being deleted, or when the text is blank; without an assistant
    // name it opens the naming dialog instead; a text longer than
    // maxMessageLength is refused with a notice and stays in the composer.
    QCoro::Task<> send(std::optional<QString> text = std::nullopt);
    // Puts the clipboard's text in place of the composer's selection (at the
    // end when there is no valid selection), the caret right after it.
    void pasteMessage();
    void copyMessage(const QString& text);
    // After the user confirms: empties the conversation and deletes the
    // stored one. Does nothing while a reply is awaited.
    QCoro::Task<> clear();
    // Stores the last 40 messages.
    QCoro::Task<> save();

signals:
    // The conversation, `sending` or the facts changed.
    void changed();
    // The composer's text or selection was changed here, not by the user.
    void composerChanged();
    // A short message for the user, shown for four seconds.
    void noticeRequested(const QString& text);
    // A message that stays until the user closes it: the stored conversation
    // could not be read. Said once, by the load that found it.
    void lastingNoticeRequested(const QString& text);
    // The conversation list should scroll to its end.
    void scrollToEndRequested();

private:
    void setComposerAndNotify(const QString& text, int caret);
    void reportNotKept();
    void reportUnreadable(const SecureRead& found);

    MiravaCompanionApi m_api;
    CompanionFacts m_facts;
    std::shared_ptr<SecureStore> m_store;
    std::shared_ptr<Clipboard> m_clipboard;
    Actions m_actions;
    QList<MiravaChatMessage> m_messages;
    QString m_composerText;
    int m_selectionStart = 0;
    int m_selectionEnd = 0;
    bool m_sending = false;
    bool m_loading = false;
    bool m_clearing = false;
    bool m_notKeptReported = false;
    // A send asked for while the conversation was being restored.
    std::optional<std::optional<QString>> m_sendAfterLoad;
};

} // namespace mirava
