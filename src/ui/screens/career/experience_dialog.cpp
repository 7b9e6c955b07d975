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
    : field_(new TextField(u"Факты для отклика"_s)) {
    field_->setObjectName(u"experienceField"_s);
    field_->setMultiLine(5, 10);
    field_->setHint(u"Напишите только реальные должности, задачи и измеримые результаты."_s);
    field_->setText(initialText);
    dialog_ = new ModalDialog(host, title, field_);
    dialog_->setObjectName(u"experienceDialog"_s);
    dialog_->addCancelButton(u"Отмена"_s)->setObjectName(u"cancelExperienceButton"_s);
    confirm_ = dialog_->addButton(actionLabel, [this] {
        const QString text = field_->text().trimmed();
        if (!text.isEmpty())
            dialog_->accept(text);
    });
    confirm_->setObjectName(u"confirmExperienceButton"_s);
    makeFilled(confirm_);
    QTimer::singleShot(0, field_, [field = field_] { field->editor()->setFocus(); });
}

QCoro::Task<std::optional<QString>> ExperienceDialog::ask(QPointer<QWidget> host,
                                                          QString initialText, QString title,
                                                          QString actionLabel) {
    if (!host)
        co_return std::nullopt;
    ExperienceDialog form(host, initialText, title, actionLabel);
    const std::optional<QVariant> answer = co_await form.dialog()->open();
    if (!answer)
        co_return std::nullopt;
    co_return answer->toString();
}

} // namespace mirava
