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

    ModalDialog* dialog() const { return m_dialog; }
    TextField* field() const { return m_field; }
    QPushButton* confirmButton() const { return m_confirm; }

    // Shows the dialog; the trimmed, non-empty text, or nothing when cancelled.
    static QCoro::Task<std::optional<QString>> ask(QPointer<QWidget> host, QString initialText,
                                                   QString title, QString actionLabel);

private:
    ModalDialog* m_dialog;
    TextField* m_field;
    QPushButton* m_confirm;
};

} // namespace mirava
