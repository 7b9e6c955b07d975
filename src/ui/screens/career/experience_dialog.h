#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <optional>

class QPushButton;
class QWidget;

namespace mirava {

class ModalDialog;
class TextField;

// Confirms the facts sent with a draft request: one multi-line field,
// focused, and a confirm button that refuses a blank text.
class ExperienceDialog {
public:
    ExperienceDialog(QWidget* host, const QString& initialText, const QString& title,
                     const QString& actionLabel);

    ModalDialog* dialog() const { return dialog_; }
    TextField* field() const { return field_; }
    QPushButton* confirmButton() const { return confirm_; }

    // Shows the dialog; the trimmed, non-empty text, or nothing when cancelled.
    static QCoro::Task<std::optional<QString>> ask(QPointer<QWidget> host, QString initialText,
                                                   QString title, QString actionLabel);

private:
    ModalDialog* dialog_;
    TextField* field_;
    QPushButton* confirm_;
};

} // namespace mirava
