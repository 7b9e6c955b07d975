#pragma once

#include "platform/prompts.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class QPushButton;

namespace mirava {

class TextField;

// The content of the profile sheet: "Профиль Mirava", the optional name, the
// phone ("Телефон для подключения" when the connection needs it) and
// "Сохранить", which Enter in either field presses too. It edits copies;
// nothing is stored here.
class ProfileSheet : public QWidget {
    Q_OBJECT
public:
    ProfileSheet(const ProfileDraft& current, bool requirePhone, QWidget* parent = nullptr);

    ProfileDraft draft() const;
    TextField* nameField() const { return m_name; }
    TextField* phoneField() const { return m_phone; }
    QPushButton* saveButton() const { return m_save; }

    // Opens the sheet over `host`'s window. Completes with the fields as
    // typed on "Сохранить", or none when the sheet is closed any other way.
    static QCoro::Task<std::optional<ProfileDraft>> ask(QPointer<QWidget> host,
                                                        ProfileDraft current, bool requirePhone);

private:
    TextField* m_name;
    TextField* m_phone;
    QPushButton* m_save;
};

} // namespace mirava
