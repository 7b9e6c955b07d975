/*
 * Asks the user to check and edit the facts for an application and returns them as text. The
 * constructor wires the field and the buttons, and ask() awaits the dialog, whose accepted value
 * carries the answer back.
 */
#include "screens/career/experience_dialog.h"

#include "kit/modal_dialog.h"
#include "kit/text_field.h"
#include "screens/career/career_look.h"

#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace mirava {

ExperienceDialog::ExperienceDialog(QWidget* host, const QString& initialText, const QString& title,
                                   const QString& actionLabel)
    : m_field(new TextField(u"Факты для отклика"_s)) {
    m_field->setObjectName(u"experienceField"_s);
    m_field->setMultiLine(5, 10);
    m_field->setHint(u"Напишите только реальные должности, задачи и измеримые результаты."_s);
    m_field->setText(initialText);
    m_dialog = new ModalDialog(host, title, m_field);
    m_dialog->setObjectName(u"experienceDialog"_s);
    m_dialog->addCancelButton(u"Отмена"_s)->setObjectName(u"cancelExperienceButton"_s);
    // A text of spaces and line breaks trims to empty, and the click then leaves the dialog open.
    // The handler uses this form's members, so the form has to live as long as the dialog can be
    // clicked.
    m_confirm = m_dialog->addButton(actionLabel, [this] {
        const QString text = m_field->text().trimmed();
        if (!text.isEmpty())
            m_dialog->accept(text);
    });
    m_confirm->setObjectName(u"confirmExperienceButton"_s);
    makeFilled(m_confirm);
    // The zero timer defers the focus to the event loop, after the constructor has returned. With
    // the field as context object, the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, m_field, [field = m_field] { field->editor()->setFocus(); });
}

QCoro::Task<std::optional<QString>> ExperienceDialog::ask(QPointer<QWidget> host,
                                                          QString initialText, QString title,
                                                          QString actionLabel) {
    if (!host)
        co_return std::nullopt;
    ExperienceDialog form(host, initialText, title, actionLabel);
    // The form is a local of this coroutine and so survives the wait. No value means the dialog
    // closed without an accepted text.
    const std::optional<QVariant> answer = co_await form.dialog()->open();
    if (!answer)
        co_return std::nullopt;
    co_return answer->toString();
}

} // namespace mirava
