/*
 * Connects the child widgets to one MiravaCompanionPageState. User actions travel from widget
 * signals to calls on the state, with sending, clearing and loading started through runDetached.
 * The state answers with signals: changed leads to redraw(), which copies its values into the
 * widgets, composerChanged updates the composer's text, and notices pass through a slot for one
 * message that empties once the page is visible.
 */
#include "screens/companion/mirava_companion_page.h"

#include "accessibility/announcement.h"
#include "async/detached.h"
#include "kit/page.h"
#include "kit/progress_spinner.h"
#include "kit/snackbar.h"
#include "screens/companion/clear_conversation_dialog.h"
#include "screens/companion/companion_composer.h"
#include "screens/companion/companion_conversation.h"
#include "screens/companion/companion_header.h"
#include "screens/companion/companion_welcome.h"
#include "theme/fonts.h"
#include "theme/mirava_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {
namespace {

QWidget* makeReplyIndicator() {
    auto* row = new QWidget;
    row->setObjectName(u"replyIndicator"_s);
    auto* spinner = new ProgressSpinner(18);
    spinner->setFixedSize(18, 18);
    auto* label = new QLabel(u"Ассистент отвечает…"_s);
    label->setFont(theme::manropeFont(13));
    QPalette grey = label->palette();
    grey.setColor(QPalette::WindowText, theme::color(theme::textSecondary));
    label->setPalette(grey);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(20, 4, 20, 4);
    layout->setSpacing(8);
    layout->addWidget(spinner);
    layout->addWidget(label);
    layout->addStretch();
    return row;
}

} // namespace

// The state is created in the body, not in the initialiser list, because its actions have to be
// assembled first. As a child of the page it is destroyed with it.
MiravaCompanionPage::MiravaCompanionPage(MiravaCompanionApi api, CompanionFacts facts,
                                         std::shared_ptr<SecureStore> store,
                                         std::shared_ptr<Clipboard> clipboard,
                                         std::function<void()> editAssistantName, QWidget* parent)
    : QWidget(parent), m_header(new CompanionHeader), m_body(new QStackedWidget),
      m_welcome(new CompanionWelcome), m_conversation(new CompanionConversation),
      m_replying(makeReplyIndicator()), m_composer(new CompanionComposer) {
    // The state keeps this callback, so it holds a guarded pointer that turns null when the page
    // is destroyed.
    QPointer<QWidget> host(this);
    // Copied before the move below, which leaves editAssistantName with unspecified contents; the
    // welcome's button needs a callback of its own.
    const std::function<void()> editNameAction = editAssistantName;
    MiravaCompanionPageState::Actions actions;
    actions.editAssistantName = std::move(editAssistantName);
    actions.confirmClear = [host] { return confirmClearConversation(host); };
    m_state = new MiravaCompanionPageState(std::move(api), std::move(facts), std::move(store),
                                           std::move(clipboard), std::move(actions), this);

    m_body->addWidget(m_welcome);
    m_body->addWidget(m_conversation);
    // One column, centred in a wide window like every page: the header, the
    // conversation and the composer line up with the welcome's text.
    auto* column = new QWidget;
    column->setObjectName(u"companionColumn"_s);
    column->setMaximumWidth(Page::maxColumnWidth + 2 * Page::margin);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(m_body, 1);
    layout->addWidget(m_replying);
    layout->addWidget(m_composer);
    auto* centring = new QHBoxLayout(this);
    centring->setContentsMargins(0, 0, 0, 0);
    centring->addWidget(column);

    MiravaCompanionPageState* state = m_state;
    // The connections that call the state use it as their context object, so Qt drops them when it
    // is destroyed and the captured pointer is not used afterwards.
    connect(m_header, &CompanionHeader::clearRequested, state,
            [state] { runDetached(state->clear()); });
    // Calling an empty std::function throws, so without an action the button does nothing.
    connect(m_welcome, &CompanionWelcome::nameRequested, state, [name = editNameAction] {
        if (name)
            name();
    });
    // An opening is handed to send() as an argument, whereas the composer's button calls send()
    // without one.
    connect(m_welcome, &CompanionWelcome::openingChosen, state,
            [state](const QString& text) { runDetached(state->send(text)); });
    connect(m_conversation, &CompanionConversation::copyRequested, state,
            &MiravaCompanionPageState::copyMessage);
    connect(m_composer, &CompanionComposer::edited, state, &MiravaCompanionPageState::setComposer);
    connect(m_composer, &CompanionComposer::sendRequested, state,
            [state] { runDetached(state->send()); });
    connect(m_composer, &CompanionComposer::pasteRequested, state,
            &MiravaCompanionPageState::pasteMessage);
    // Only the selection's end is passed on, so a selected range collapses to a caret there.
    connect(state, &MiravaCompanionPageState::composerChanged, this,
            [this] { m_composer->showText(m_state->composerText(), m_state->selectionEnd()); });
    connect(state, &MiravaCompanionPageState::changed, this, &MiravaCompanionPage::redraw);
    connect(state, &MiravaCompanionPageState::scrollToEndRequested, m_conversation,
            &CompanionConversation::scrollToEnd);
    connect(state, &MiravaCompanionPageState::noticeRequested, this,
            [this](const QString& text) { notify(text, false); });
    connect(state, &MiravaCompanionPageState::lastingNoticeRequested, this,
            [this](const QString& text) { notify(text, true); });

    // The first redraw shows the initial state without waiting for storage. Loading starts last,
    // when the signal connections are in place, so changes and notices it emits reach the page.
    redraw();
    runDetached(m_state->load());
}

// Qt marks the widget visible before delivering this event, so showHeldNotice() passes its
// visibility check here.
void MiravaCompanionPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    showHeldNotice();
}

// Pages are built hidden and load at once, so what the load found waits for
// the user to open this one, rather than covering another page's message
// (the shell's lasting notice about damaged settings, say). A lasting
// message held is not given up for a short one.
void MiravaCompanionPage::notify(const QString& text, bool lasting) {
    if (!m_heldNotice || lasting || !m_heldNotice->sticky) {
        SnackbarMessage message;
        message.text = text;
        message.sticky = lasting;
        m_heldNotice = std::move(message);
    }
    showHeldNotice();
}

void MiravaCompanionPage::showHeldNotice() {
    if (!m_heldNotice || !isVisible())
        return;
    // The exchange empties the slot before the snackbar is shown, so hiding and reopening the page
    // does not repeat the message.
    Snackbar::show(this, *std::exchange(m_heldNotice, std::nullopt));
}

// Rewrites the widgets from the state on each change, so callers need not say what changed.
// Unchanged bubbles survive because setMessages() compares the lists.
void MiravaCompanionPage::redraw() {
    const CompanionFacts& facts = m_state->facts();
    const bool hasMessages = !m_state->messages().isEmpty();
    const bool sending = m_state->isSending();
    m_header->setValues(facts.assistantName, facts.userName, hasMessages, sending);
    m_welcome->setAssistantName(facts.assistantName);
    m_conversation->setMessages(m_state->messages());
    // The cast gives both branches a common type, since the two widget classes convert to QWidget*
    // but not to each other.
    m_body->setCurrentWidget(hasMessages ? static_cast<QWidget*>(m_conversation) : m_welcome);
    m_replying->setVisible(sending);
    m_composer->setSending(sending);
    // A reply that arrives is read out once.
    if (m_wasSending && !sending && hasMessages && m_state->messages().last().isAssistant())
        accessibility::announce(*this, m_state->messages().last().content);
    // Updated after the check above, which compares two successive redraws: true then false marks
    // the end of a send, while false then false is an unrelated change and announces nothing.
    m_wasSending = sending;
}

} // namespace mirava
