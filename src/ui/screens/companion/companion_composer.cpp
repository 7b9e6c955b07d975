/*
 * Joins a text field, a paste button and a send button and turns their use into signals; sending
 * and reading the clipboard are left to the receiver. Edits go out through edited() with the text
 * and the selection, and showText() writes a state back in. The m_showing flag separates the two
 * directions, so a state being written is not reported as the user's edit.
 */
#include "screens/companion/companion_composer.h"

#include "kit/icon_button.h"
#include "kit/snackbar.h"
#include "kit/text_field.h"
#include "screens/companion/companion_conversation.h"
#include "theme/icons.h"
#include "theme/mirava_theme.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace mirava {
namespace {

QToolButton* makeSendButton() {
    auto* button = new QToolButton;
    button->setObjectName(u"sendMessageButton"_s);
    button->setIcon(theme::makeIcon(theme::Icon::ArrowUp, Qt::white, 22));
    button->setIconSize(QSize(22, 22));
    button->setFixedSize(44, 44);
    button->setToolTip(u"Отправить"_s);
    button->setAccessibleName(u"Отправить"_s);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setStyleSheet(u"QToolButton { border: none; border-radius: 22px; background: #7A3045; }"
                          "QToolButton:hover { background: #8A3D53; }"
                          "QToolButton:disabled { background: rgba(23, 23, 23, 31); }"_s);
    return button;
}

} // namespace

CompanionComposer::CompanionComposer(QWidget* parent)
    : QWidget(parent), m_field(new TextField(QString())),
      m_paste(new IconButton(theme::Icon::Paste, u"Вставить из буфера"_s)),
      m_send(makeSendButton()) {
    setObjectName(u"companionComposer"_s);
    // Short messages show above the composer, never over the send button.
    setProperty(Snackbar::keepClearProperty, true);
    m_field->setObjectName(u"composerField"_s);
    m_field->setMultiLine(1, 5);
    // A hint in the empty field, not a label that floats onto the border.
    m_field->setHint(u"Напишите, что происходит…"_s);
    // The hint is only drawn in the field, so the inner editor is given the same words as its
    // spoken name.
    m_field->editor()->setAccessibleName(u"Напишите, что происходит…"_s);
    m_field->setCapitalization(TextField::Capitalization::Sentences);
    m_field->setSubmitOnEnter(true);
    m_paste->setObjectName(u"pasteMessageButton"_s);

    // Enter and the send button end in the same signal, so the receiver needs a single handler.
    connect(m_field, &TextField::submitted, this, &CompanionComposer::sendRequested);
    connect(m_send, &QToolButton::clicked, this, &CompanionComposer::sendRequested);
    connect(m_paste, &QToolButton::clicked, this, &CompanionComposer::pasteRequested);
    // The caret and the selection can change while the text does not, hence three signals. One
    // keystroke may raise more than one of them, so edited() can repeat the same values.
    connect(editor(), &QPlainTextEdit::textChanged, this, &CompanionComposer::reportEdit);
    connect(editor(), &QPlainTextEdit::cursorPositionChanged, this, &CompanionComposer::reportEdit);
    connect(editor(), &QPlainTextEdit::selectionChanged, this, &CompanionComposer::reportEdit);

    auto* layout = new QHBoxLayout(this);
    // The field and the buttons keep to the column the conversation uses.
    layout->setContentsMargins(CompanionConversation::margin, 8, CompanionConversation::margin, 12);
    layout->setSpacing(6);
    layout->addWidget(m_field, 1);
    layout->addWidget(m_paste, 0, Qt::AlignVCenter);
    layout->addWidget(m_send, 0, Qt::AlignVCenter);
}

// Callers use the result unchecked: the field's inner editor has to be a QPlainTextEdit, otherwise
// the cast gives null.
QPlainTextEdit* CompanionComposer::editor() const {
    return qobject_cast<QPlainTextEdit*>(m_field->editor());
}

void CompanionComposer::showText(const QString& text, int caret) {
    // Setting the text and moving the caret raise the same signals as typing. Without the flag,
    // reportEdit() would send out half-finished states, such as the new text with the old caret.
    m_showing = true;
    // When only the caret differs, the text is left untouched.
    if (m_field->text() != text)
        m_field->setText(text);
    QTextCursor cursor = editor()->textCursor();
    // The caret is forced into the text: for four characters, 9 becomes 4 and -1 becomes 0.
    // setPosition() moves the anchor along, so a selection is dropped.
    cursor.setPosition(std::clamp(caret, 0, int(text.size())));
    editor()->setTextCursor(cursor);
    m_showing = false;
}

void CompanionComposer::setSending(bool sending) {
    m_paste->setEnabled(!sending);
    m_send->setEnabled(!sending);
}

void CompanionComposer::reportEdit() {
    if (m_showing)
        return;
    // Anchor and position are equal when nothing is selected. In a selection made backwards the
    // anchor is the larger one, so receivers must not assume an order.
    const QTextCursor cursor = editor()->textCursor();
    emit edited(m_field->text(), cursor.anchor(), cursor.position());
}

} // namespace mirava
