/*
 * Runs the companion chat: restores the conversation, sends messages, awaits replies, and stores
 * or deletes the history. A sent message joins the list and is saved before the service is asked;
 * the reply is then appended and saved too. Flags for loading, sending and clearing keep these
 * operations apart: a send during loading is queued, while a send during another send or a clear
 * is dropped. The object may be destroyed during a wait, so the coroutines hold what they need in
 * locals.
 */
#include "companion/mirava_companion_page_state.h"

#include "async/detached.h"
#include "companion/companion_failure_message.h"
#include "companion/companion_history.h"
#include "companion/companion_notices.h"
#include "platform/clipboard.h"
#include "platform/secure_store.h"

#include <QPointer>
#include <utility>

namespace mirava {
namespace {

QString historyKey() {
    return QString::fromUtf16(companion_history::storeKey);
}

// The store, or SecureStoreError when the shell was built without one.
SecureStore& usableStore(const std::shared_ptr<SecureStore>& store) {
    // Throwing the store's own error type lets a missing store take the same catch path as a
    // failing one.
    if (!store)
        throw SecureStoreError(QStringLiteral("No encrypted store is available"));
    return *store;
}

qsizetype characterCount(const QString& text) {
    // Counts code points, not UTF-16 units: an emoji such as U+1F600 takes two units in a QString
    // but counts as one.
    return text.toUcs4().size();
}

} // namespace

MiravaCompanionPageState::MiravaCompanionPageState(MiravaCompanionApi api, CompanionFacts facts,
                                                   std::shared_ptr<SecureStore> store,
                                                   std::shared_ptr<Clipboard> clipboard,
                                                   Actions actions, QObject* parent)
    : QObject(parent), m_api(std::move(api)), m_facts(std::move(facts)), m_store(std::move(store)),
      m_clipboard(std::move(clipboard)), m_actions(std::move(actions)) {}

void MiravaCompanionPageState::setFacts(CompanionFacts facts) {
    m_facts = std::move(facts);
    emit changed();
}

void MiravaCompanionPageState::setComposer(const QString& text, int selectionStart,
                                           int selectionEnd) {
    m_composerText = text;
    m_selectionStart = selectionStart;
    m_selectionEnd = selectionEnd;
}

void MiravaCompanionPageState::setComposerAndNotify(const QString& text, int caret) {
    setComposer(text, caret, caret);
    emit composerChanged();
}

void MiravaCompanionPageState::reportNotKept() {
    // Each save can fail again, so the flag lets only the first failure through.
    if (m_notKeptReported)
        return;
    m_notKeptReported = true;
    emit noticeRequested(companion_notices::conversationNotKept());
}

void MiravaCompanionPageState::reportUnreadable(const SecureRead& found) {
    // A replaced key is told even when no file was kept; the other notice needs a folder to name.
    if (found.newKeyOverStoredValues)
        emit lastingNoticeRequested(companion_notices::conversationKeyReplaced(found.keptAt));
    else if (!found.keptAt.isEmpty())
        emit lastingNoticeRequested(companion_notices::conversationUnreadable(found.keptAt));
}

QCoro::Task<> MiravaCompanionPageState::load() {
    QPointer<MiravaCompanionPageState> self(this);
    // This reference keeps the store alive across the waits, even if the page state is destroyed
    // meanwhile.
    const std::shared_ptr<SecureStore> store = m_store;
    m_loading = true;
    std::optional<QList<MiravaChatMessage>> restored;
    SecureRead found;
    try {
        found = co_await usableStore(store).readEntry(historyKey());
        if (found.value) {
            restored = companion_history::decode(*found.value);
            if (!restored)
                co_await store->remove(historyKey());
        }
    } catch (const SecureStoreError&) {
        if (self)
            reportNotKept();
    }
    if (!self)
        co_return;
    m_loading = false;
    reportUnreadable(found);
    if (restored && !restored->isEmpty()) {
        // The restored messages are appended, not assigned, so a second load would repeat them.
        m_messages.append(*restored);
        emit changed();
        emit scrollToEndRequested();
    }
    // The loading flag is already cleared here; otherwise send would only queue the text again.
    // The send is detached, so load does not wait for the reply.
    if (m_sendAfterLoad) {
        const std::optional<QString> text = *std::exchange(m_sendAfterLoad, std::nullopt);
        runDetached(send(text));
    }
}

QCoro::Task<> MiravaCompanionPageState::save() {
    QPointer<MiravaCompanionPageState> self(this);
    const std::shared_ptr<SecureStore> store = m_store;
    // Encoded before the first wait, so the text written is the conversation as it stood at the
    // call.
    const QString text = companion_history::encode(m_messages);
    try {
        co_await usableStore(store).write(historyKey(), text);
    } catch (const SecureStoreError&) {
        if (self)
            reportNotKept();
    }
}

QCoro::Task<> MiravaCompanionPageState::send(std::optional<QString> text) {
    if (m_sending || m_clearing)
        co_return;
    if (m_facts.assistantName.isEmpty()) {
        if (m_actions.editAssistantName)
            m_actions.editAssistantName();
        co_return;
    }
    const bool fromComposer = !text.has_value();
    const QString trimmed = text.value_or(m_composerText).trimmed();
    if (trimmed.isEmpty())
        co_return;
    if (characterCount(trimmed) > maxMessageLength) {
        emit noticeRequested(companion_notices::messageTooLong());
        co_return;
    }
    // The conversation restored at start comes first; the message follows it.
    if (m_loading) {
        // The outer optional says that a send was asked for, the inner one whether it brought its
        // own text. The first request wins. Without its own text, the composer is read when the
        // send finally runs, so later edits count.
        if (!m_sendAfterLoad)
            m_sendAfterLoad = text;
        co_return;
    }

    QPointer<MiravaCompanionPageState> self(this);
    // A suggested opening leaves a draft in the composer where it is.
    if (fromComposer)
        setComposerAndNotify(QString(), 0);
    m_messages.append(MiravaChatMessage::user(trimmed));
    // There is no co_await between the check at the top and this line, so a second send cannot get
    // in at a suspension.
    m_sending = true;
    emit changed();

    // Saved before the request, so the user's message is kept even when the reply fails.
    co_await save();
    if (!self)
        co_return;
    emit scrollToEndRequested();

    // Copies for the request: setFacts may change the facts, or this object may be gone, before
    // the reply arrives.
    const MiravaCompanionApi api = m_api;
    const CompanionFacts facts = m_facts;
    const QList<MiravaChatMessage> conversation = m_messages;
    std::optional<QString> reply;
    QString failure;
    try {
        reply = co_await api.reply(facts, conversation);
    } catch (const std::exception& error) {
        // Only the text is made here; the notice has to wait until the check below shows that this
        // object still exists.
        failure = companionFailureMessage(error);
    }
    if (!self)
        co_return;

    if (reply) {
        m_messages.append(MiravaChatMessage::assistant(*reply));
        emit changed();
        co_await save();
        if (!self)
            co_return;
    } else {
        emit noticeRequested(failure);
    }
    // Cleared only after the reply is saved. Since clear refuses to run while sending, this write
    // cannot bring back a history that was just deleted.
    m_sending = false;
    emit changed();
    emit scrollToEndRequested();
}

void MiravaCompanionPageState::pasteMessage() {
    const QString pasted = m_clipboard ? m_clipboard->text() : QString();
    if (pasted.isEmpty())
        return;
    const int length = int(m_composerText.size());
    // The selection may run backwards: with "abcdef" selected from 4 to 2, pasting "XY" gives
    // "abXYef" and puts the caret at 4.
    int from = std::min(m_selectionStart, m_selectionEnd);
    int to = std::max(m_selectionStart, m_selectionEnd);
    if (from < 0 || to > length)
        from = to = length;
    const QString text = m_composerText.left(from) + pasted + m_composerText.mid(to);
    setComposerAndNotify(text, from + int(pasted.size()));
}

void MiravaCompanionPageState::copyMessage(const QString& text) {
    if (m_clipboard)
        m_clipboard->setText(text);
    emit noticeRequested(companion_notices::messageCopied());
}

QCoro::Task<> MiravaCompanionPageState::clear() {
    // Clearing during a load is refused because the restored messages would be appended
    // afterwards. Without a confirmation action nothing is deleted.
    if (m_sending || m_loading || m_clearing || !m_actions.confirmClear)
        co_return;
    QPointer<MiravaCompanionPageState> self(this);
    // Set before the question is asked, so no message can be sent and no second question opened
    // while it is pending.
    m_clearing = true;
    const bool confirmed = co_await m_actions.confirmClear();
    if (!self)
        co_return;
    if (!confirmed) {
        m_clearing = false;
        co_return;
    }
    // The list is emptied before the stored copy is removed and stays empty if the removal fails,
    // which is why that failure is told.
    m_messages.clear();
    emit changed();

    const std::shared_ptr<SecureStore> store = m_store;
    bool removed = true;
    try {
        co_await usableStore(store).remove(historyKey());
    } catch (const SecureStoreError&) {
        removed = false;
    }
    if (!self)
        co_return;
    m_clearing = false;
    if (!removed)
        emit noticeRequested(companion_notices::historyNotDeleted());
}

} // namespace mirava
