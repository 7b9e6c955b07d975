#pragma once

#include "shell/onboarding_actions.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace mirava {

// What the onboarding page holds while the user fills it in. Nothing is
// stored until `save` hands the answers to the shell.
class OnboardingPageState : public QObject {
    Q_OBJECT
public:
    // The answers of the page, in the order they are asked.
    enum class Answer { AssistantGender, AssistantName, Name, Phone, Birthday };

    using Complete = std::function<QCoro::Task<>(OnboardingAnswers)>;

    static QDate firstBirthday() { return QDate(1920, 1, 1); }
    static QDate initialPickerDate() { return QDate(1990, 1, 1); }

    explicit OnboardingPageState(Complete onComplete, QObject* parent = nullptr);

    QString nameInput() const { return m_nameInput; }
    QString phoneInput() const { return m_phoneInput; }
    QString assistantNameInput() const { return m_assistantNameInput; }
    std::optional<QString> assistantGender() const { return m_assistantGender; }
    std::optional<QDate> birthday() const { return m_birthday; }
    bool saving() const { return m_saving; }

    // Typed text is kept as typed, without a redraw.
    void setNameInput(const QString& text) { m_nameInput = text; }
    void setPhoneInput(const QString& text) { m_phoneInput = text; }
    void setAssistantNameInput(const QString& text) { m_assistantNameInput = text; }
    void setAssistantGender(const QString& gender);
    void setBirthday(QDate date);

    // The hint of the assistant-name field for the selected gender.
    QString assistantNameHint() const;
    // The picked birth date as DD.MM.YYYY, or "Не выбрана".
    QString birthdayText() const;
    // The answers not given yet (names and phone blank count as not given),
    // in the order they are asked.
    QList<Answer> missingAnswers() const;

    // Checks that every answer is given (names and phone not blank); when one
    // is missing asks for the message and stops. Otherwise marks the page as
    // saving, hands the answers over as typed and waits; if the page still
    // exists afterwards, clears `saving`. A failure of the hand-over is
    // rethrown after `saving` is cleared.
    QCoro::Task<> save();

signals:
    void changed();
    // A short message for the bottom of the window.
    void messageRequested(const QString& text);

private:
    Complete m_onComplete;
    QString m_nameInput;
    QString m_phoneInput;
    QString m_assistantNameInput;
    std::optional<QString> m_assistantGender;
    std::optional<QDate> m_birthday;
    bool m_saving = false;
};

// The hint of an assistant-name field: "Например, Анна" for "female",
// "Например, Марк" otherwise.
QString assistantNameHintFor(const QString& gender);

} // namespace mirava
