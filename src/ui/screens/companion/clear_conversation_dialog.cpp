/*
 * Asks a yes-or-no question in a modal dialog and reduces the outcome to a bool; the coroutine is
 * suspended while the dialog is open. Deleting the conversation is left to the caller.
 */
#include "screens/companion/clear_conversation_dialog.h"

#include "kit/modal_dialog.h"
#include "kit/wrapping_label.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace mirava {

QCoro::Task<bool> confirmClearConversation(QPointer<QWidget> host) {
    if (!host)
        co_return false;
    auto* text = new WrappingLabel;
    text->setWordWrap(true);
    text->setTextFormat(Qt::PlainText);
    text->setText(u"История будет удалена только с этого устройства."_s);
    auto* dialog = new ModalDialog(host, u"Удалить разговор?"_s, text);
    dialog->setObjectName(u"clearConversationDialog"_s);
    dialog->addCancelButton(u"Отмена"_s)->setObjectName(u"cancelClearButton"_s);
    QPushButton* remove = dialog->addAcceptButton(u"Удалить"_s, true);
    remove->setObjectName(u"confirmClearButton"_s);
    const std::optional<QVariant> answer = co_await dialog->open();
    // No value counts as a refusal, and so does a value that converts to false.
    co_return answer.has_value() && answer->toBool();
}

} // namespace mirava
