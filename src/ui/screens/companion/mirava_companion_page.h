#pragma once

#include "companion/mirava_companion_page_state.h"
#include "kit/snackbar.h"

#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QStackedWidget;

namespace mirava {

class CompanionComposer;
class CompanionConversation;
class CompanionHeader;
class CompanionWelcome;

// The "companion" section: the header, the welcome or the conversation, the
// "Ассистент отвечает…" line while a reply is awaited, and the composer. A
// view over its MiravaCompanionPageState, which it owns; the stored
// conversation is loaded as soon as the page is built. The state's notices
// appear as snackbars, held while the page is hidden.
class MiravaCompanionPage : public QWidget {
    Q_OBJECT
public:
    // `editAssistantName` runs the shell's naming dialog.
    MiravaCompanionPage(MiravaCompanionApi api, CompanionFacts facts,
                        std::shared_ptr<SecureStore> store, std::shared_ptr<Clipboard> clipboard,
                        std::function<void()> editAssistantName, QWidget* parent = nullptr);

    MiravaCompanionPageState& state() const { return *m_state; }
    CompanionHeader* header() const { return m_header; }
    CompanionWelcome* welcome() const { return m_welcome; }
    CompanionConversation* conversation() const { return m_conversation; }
    QWidget* replyIndicator() const { return m_replying; }
    CompanionComposer* composer() const { return m_composer; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void redraw();
    void notify(const QString& text, bool lasting);
    void showHeldNotice();

    MiravaCompanionPageState* m_state;
    CompanionHeader* m_header;
    QStackedWidget* m_body;
    CompanionWelcome* m_welcome;
    CompanionConversation* m_conversation;
    QWidget* m_replying;
    CompanionComposer* m_composer;
    std::optional<SnackbarMessage> m_heldNotice;
    bool m_wasSending = false;
};

} // namespace mirava
