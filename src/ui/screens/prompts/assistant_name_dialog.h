#pragma once

#include "platform/prompts.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

namespace mirava {

class AssistantNameField;
class GenderChoice;

// The content of the "Ваш собеседник" dialog: the gender selector, always
// with one option selected, and the name field whose hint follows it.
class AssistantNameDialog : public QWidget {
    Q_OBJECT
public:
    explicit AssistantNameDialog(const AssistantDraft& current, QWidget* parent = nullptr);

    AssistantDraft draft() const;
    GenderChoice* genderChoice() const { return m_gender; }
    AssistantNameField* nameField() const { return m_name; }

    // Shows the dialog over `host`'s window with the name field focused.
    // Completes with the name as typed and the chosen gender on "Сохранить",
    // or none on "Отмена" or any other way of closing it.
    static QCoro::Task<std::optional<AssistantDraft>> ask(QPointer<QWidget> host,
                                                          AssistantDraft current);

private:
    GenderChoice* m_gender;
    AssistantNameField* m_name;
};

} // namespace mirava
