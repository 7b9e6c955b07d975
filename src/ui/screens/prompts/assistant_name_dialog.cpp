#include "screens/prompts/assistant_name_dialog.h"

#include "kit/modal_dialog.h"
#include "screens/prompts/assistant_name_field.h"
#include "screens/prompts/gender_choice.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {

AssistantNameDialog::AssistantNameDialog(const AssistantDraft& current, QWidget* parent)
    : QWidget(parent), gender_(new GenderChoice(this)), name_(new AssistantNameField(this)) {
    setObjectName(u"assistantNameDialog"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(18);
    layout->addWidget(gender_);
    layout->addWidget(name_);

    gender_->setObjectName(u"assistantGenderChoice"_s);
    gender_->setGender(current.gender);
    name_->setText(current.name);
    name_->setGender(*gender_->gender());
    connect(gender_, &GenderChoice::genderPicked, name_, &AssistantNameField::setGender);
}

AssistantDraft AssistantNameDialog::draft() const {
    return {name_->text(), gender_->gender().value_or(u"male"_s)};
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
        dialog->accept(QVariantList{chosen.name, chosen.gender});
    });
    save->setObjectName(u"saveAssistantButton"_s);
    dialog->setDefaultButton(save);
    QCoro::Task<std::optional<QVariant>> answering = dialog->open();
    content->nameField()->setFocus(Qt::PopupFocusReason);
    const std::optional<QVariant> answer = co_await std::move(answering);
    if (!answer)
        co_return std::nullopt;
    const QVariantList values = answer->toList();
    co_return AssistantDraft{values.value(0).toString(), values.value(1).toString()};
}

} // namespace mirava
