/*
 * Asks for the assistant's gender and name in a modal dialog and hands both back as one draft. The
 * content widget holds the two inputs and links them, so that picking a gender changes the name
 * field's hint. The static ask() builds the dialog, waits for its answer and unpacks the result.
 */
#include "screens/prompts/assistant_name_dialog.h"

#include "kit/modal_dialog.h"
#include "screens/prompts/assistant_name_field.h"
#include "screens/prompts/gender_choice.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {

AssistantNameDialog::AssistantNameDialog(const AssistantDraft& current, QWidget* parent)
    : QWidget(parent), m_gender(new GenderChoice(this)), m_name(new AssistantNameField(this)) {
    setObjectName(u"assistantNameDialog"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(18);
    layout->addWidget(m_gender);
    layout->addWidget(m_name);

    m_gender->setObjectName(u"assistantGenderChoice"_s);
    m_gender->setGender(current.gender);
    m_name->setText(current.name);
    // The gender is set on the choice first: setGender() selects an option for whatever id it
    // gets, so the optional dereferenced here has a value.
    m_name->setGender(*m_gender->gender());
    connect(m_gender, &GenderChoice::genderPicked, m_name, &AssistantNameField::setGender);
}

AssistantDraft AssistantNameDialog::draft() const {
    return {m_name->text(), m_gender->gender().value_or(u"male"_s)};
}

QCoro::Task<std::optional<AssistantDraft>> AssistantNameDialog::ask(QPointer<QWidget> host,
                                                                    AssistantDraft current) {
    if (!host)
        co_return std::nullopt;
    auto* content = new AssistantNameDialog(current);
    auto* dialog = new ModalDialog(host, u"Ваш собеседник"_s, content);
    dialog->addCancelButton(u"Отмена"_s);
    QPushButton* save = dialog->addButton(u"Сохранить"_s, [dialog, content] {
        const AssistantDraft chosen = content->draft();
        // Name first, gender second: the code after the await reads the list by these positions.
        dialog->accept(QVariantList{chosen.name, chosen.gender});
    });
    save->setObjectName(u"saveAssistantButton"_s);
    dialog->setDefaultButton(save);
    // The task is kept instead of awaited at once, so that the name field can take the focus
    // between opening the dialog and suspending.
    QCoro::Task<std::optional<QVariant>> answering = dialog->open();
    content->nameField()->setFocus(Qt::PopupFocusReason);
    const std::optional<QVariant> answer = co_await std::move(answering);
    if (!answer)
        co_return std::nullopt;
    const QVariantList values = answer->toList();
    co_return AssistantDraft{values.value(0).toString(), values.value(1).toString()};
}

} // namespace mirava
