/*
 * Shows the journal entry in a bottom sheet and returns the edited text. The widget only lays out
 * the field and the button; ask() connects that button to the sheet, so the typed text leaves
 * through accept() and comes back as the answer of the awaited task.
 */
#include "screens/prompts/journal_sheet.h"

#include "accessibility/accessible_marks.h"
#include "kit/bottom_sheet.h"
#include "kit/editorial.h"
#include "kit/text_field.h"
#include "screens/prompts/plain_label.h"
#include "shell/profile_text_limits.h"
#include "theme/mirava_theme.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {

// The field and the button are created without a parent; adding them to this widget's layout makes
// them its children.
JournalSheet::JournalSheet(const QString& text, QWidget* parent)
    : QWidget(parent), m_text(new TextField(QString())), m_save(new QPushButton(u"Сохранить"_s)) {
    setObjectName(u"journalSheet"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(accessibility::heading(editorial(u"Личный дневник"_s, 28)));
    layout->addWidget(
        plainLabel(u"Запись хранится только на этом устройстве."_s, 14, theme::textSecondary));

    m_text->setObjectName(u"journalField"_s);
    m_text->setMultiLine(minLines, maxLines);
    m_text->setCapitalization(TextField::Capitalization::Sentences);
    m_text->setHint(u"Что хочется сохранить из этого дня?"_s);
    m_text->setMaxLength(profile_text_limits::journalEntry, TextField::CounterShown::NearLimit);
    m_text->setText(text);
    m_text->editor()->setAccessibleName(u"Личный дневник"_s);
    layout->addSpacing(6);
    layout->addWidget(m_text);

    m_save->setObjectName(u"saveJournalButton"_s);
    m_save->setAccessibleName(u"Сохранить"_s);
    m_save->setCursor(Qt::PointingHandCursor);
    layout->addSpacing(6);
    layout->addWidget(m_save);
}

// Both parameters are taken by value because a coroutine may outlive the caller's variables once
// it suspends.
QCoro::Task<std::optional<QString>> JournalSheet::ask(QPointer<QWidget> host, QString text) {
    if (!host)
        co_return std::nullopt;
    auto* content = new JournalSheet(text);
    auto* sheet = new BottomSheet(host, content);
    connect(content->saveButton(), &QPushButton::clicked, sheet,
            [sheet, content] { sheet->accept(content->textField()->text()); });
    // Opening and awaiting are separate steps so that the editor gets the focus while the sheet is
    // already open.
    QCoro::Task<std::optional<QVariant>> answering = sheet->open();
    content->textField()->setFocus(Qt::PopupFocusReason);
    const std::optional<QVariant> answer = co_await std::move(answering);
    // No answer differs from an empty one: saving a cleared field returns an empty string, while
    // closing the sheet returns none.
    if (!answer)
        co_return std::nullopt;
    co_return answer->toString();
}

} // namespace mirava
