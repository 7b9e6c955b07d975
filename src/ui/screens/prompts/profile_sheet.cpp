/*
 * Edits the user's name and phone in a bottom sheet. Pressing Enter in a field clicks the save
 * button, so both ways of saving go through the one clicked handler that ask() installs. That
 * handler reads draft(), passes the two strings to the sheet as a list, and ask() turns the list
 * back into a ProfileDraft.
 */
#include "screens/prompts/profile_sheet.h"

#include "accessibility/accessible_marks.h"
#include "kit/bottom_sheet.h"
#include "kit/editorial.h"
#include "kit/text_field.h"
#include "shell/profile_text_limits.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {

// requirePhone changes only the label of the phone field; an empty phone is still returned as it
// is.
ProfileSheet::ProfileSheet(const ProfileDraft& current, bool requirePhone, QWidget* parent)
    : QWidget(parent), m_name(new TextField(u"Имя (необязательно)"_s)),
      m_phone(new TextField(requirePhone ? u"Телефон для подключения"_s : u"Телефон"_s)),
      m_save(new QPushButton(u"Сохранить"_s)) {
    setObjectName(u"profileSheet"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(accessibility::heading(editorial(u"Профиль Mirava"_s, 30)));

    m_name->setObjectName(u"profileNameField"_s);
    m_name->setMaxLength(profile_text_limits::userName, TextField::CounterShown::NearLimit);
    // As in onboarding: a name typed in lower case starts with a capital.
    m_name->setCapitalization(TextField::Capitalization::Words);
    m_name->setText(current.name);
    layout->addWidget(m_name);

    m_phone->setObjectName(u"profilePhoneField"_s);
    m_phone->setMaxLength(profile_text_limits::phone, TextField::CounterShown::NearLimit);
    m_phone->setText(current.phone);
    // This guides input methods such as on-screen keyboards towards dialling characters; draft()
    // returns the text without checking it.
    m_phone->editor()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    layout->addWidget(m_phone);

    m_save->setObjectName(u"saveProfileButton"_s);
    m_save->setAccessibleName(u"Сохранить"_s);
    m_save->setCursor(Qt::PointingHandCursor);
    layout->addSpacing(4);
    layout->addWidget(m_save);

    // Enter in either field saves, as in the naming dialog.
    for (TextField* field : {m_name, m_phone})
        connect(field, &TextField::submitted, m_save, &QPushButton::click);
}

ProfileDraft ProfileSheet::draft() const {
    return {m_name->text(), m_phone->text()};
}

QCoro::Task<std::optional<ProfileDraft>>
ProfileSheet::ask(QPointer<QWidget> host, ProfileDraft current, bool requirePhone) {
    if (!host)
        co_return std::nullopt;
    auto* content = new ProfileSheet(current, requirePhone);
    auto* sheet = new BottomSheet(host, content);
    // The sheet is the connection's context, so the handler lives no longer than the sheet it
    // accepts.
    connect(content->saveButton(), &QPushButton::clicked, sheet, [sheet, content] {
        const ProfileDraft typed = content->draft();
        // The sheet's answer is a single QVariant, so the two fields travel as a list with the
        // name at 0 and the phone at 1.
        sheet->accept(QVariantList{typed.name, typed.phone});
    });
    const std::optional<QVariant> answer = co_await sheet->open();
    if (!answer)
        co_return std::nullopt;
    // value() yields an invalid QVariant for a missing position, which becomes an empty string
    // rather than an out-of-range access.
    const QVariantList values = answer->toList();
    co_return ProfileDraft{values.value(0).toString(), values.value(1).toString()};
}

} // namespace mirava
