#include "screens/prompts/profile_sheet.h"

#include "kit/bottom_sheet.h"
#include "kit/editorial.h"
#include "kit/text_field.h"
#include "shell/profile_text_limits.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {

ProfileSheet::ProfileSheet(const ProfileDraft& current, bool requirePhone, QWidget* parent)
    : QWidget(parent), name_(new TextField(u"Имя (необязательно)"_s)),
      phone_(new TextField(requirePhone ? u"Телефон для подключения"_s : u"Телефон"_s)),
      save_(new QPushButton(u"Сохранить"_s)) {
    setObjectName(u"profileSheet"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(editorial(u"Профиль Mirava"_s, 30));

    name_->setObjectName(u"profileNameField"_s);
    name_->setMaxLength(profile_text_limits::userName, TextField::CounterShown::NearLimit);
    name_->setText(current.name);
    layout->addWidget(name_);

    phone_->setObjectName(u"profilePhoneField"_s);
    phone_->setMaxLength(profile_text_limits::phone, TextField::CounterShown::NearLimit);
    phone_->setText(current.phone);
    phone_->editor()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    layout->addWidget(phone_);

    save_->setObjectName(u"saveProfileButton"_s);
    save_->setAccessibleName(u"Сохранить"_s);
    save_->setCursor(Qt::PointingHandCursor);
    layout->addSpacing(4);
    layout->addWidget(save_);

    // Enter in either field saves, as in the naming dialog.
    for (TextField* field : {name_, phone_})
        connect(field, &TextField::submitted, save_, &QPushButton::click);
}

ProfileDraft ProfileSheet::draft() const {
    return {name_->text(), phone_->text()};
}

QCoro::Task<std::optional<ProfileDraft>>
ProfileSheet::ask(QPointer<QWidget> host, ProfileDraft current, bool requirePhone) {
    if (!host)
        co_return std::nullopt;
    auto* content = new ProfileSheet(current, requirePhone);
    auto* sheet = new BottomSheet(host, content);
    connect(content->saveButton(), &QPushButton::clicked, sheet, [sheet, content] {
        const ProfileDraft typed = content->draft();
        sheet->accept(QVariantList{typed.name, typed.phone});
    });
    const std::optional<QVariant> answer = co_await sheet->open();
    if (!answer)
        co_return std::nullopt;
    const QVariantList values = answer->toList();
    co_return ProfileDraft{values.value(0).toString(), values.value(1).toString()};
}

} // namespace mirava
