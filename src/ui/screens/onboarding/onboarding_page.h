#pragma once

#include "platform/clock.h"
#include "shell/onboarding_page_state.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <memory>

class QLabel;
class QPushButton;

namespace mirava {

class AssistantNameField;
class GenderChoice;
class Page;
class TextField;

// The page shown until the user's name, phone and birth date are stored: the
// logo and welcome, a card asking for the assistant's gender and name, the
// user's name, phone and birth date, and "Продолжить", which hands the
// answers to `onComplete` (the shell's completeOnboarding). What is typed
// lives in the page's state until then.
class OnboardingPage : public QWidget {
    Q_OBJECT
public:
    OnboardingPage(OnboardingPageState::Complete onComplete, std::shared_ptr<const Clock> clock,
                   QWidget* parent = nullptr);

    OnboardingPageState& state() const { return *m_state; }
    GenderChoice* genderChoice() const { return m_gender; }
    AssistantNameField* assistantNameField() const { return m_assistantName; }
    TextField* nameField() const { return m_name; }
    TextField* phoneField() const { return m_phone; }
    QPushButton* birthdayRow() const { return m_birthdayRow; }
    QLabel* birthdayLabel() const { return m_birthdayText; }
    QPushButton* continueButton() const { return m_continue; }

private:
    QWidget* buildCard();
    QPushButton* buildBirthdayRow();
    void redraw();
    // Marks each missing answer and moves the focus to the first of them.
    void showMissing();
    QCoro::Task<> pickBirthday();

    std::shared_ptr<const Clock> m_clock;
    OnboardingPageState* m_state;
    Page* m_page;
    GenderChoice* m_gender = nullptr;
    AssistantNameField* m_assistantName = nullptr;
    TextField* m_name = nullptr;
    TextField* m_phone = nullptr;
    QPushButton* m_birthdayRow = nullptr;
    QLabel* m_birthdayText = nullptr;
    QPushButton* m_continue = nullptr;
};

} // namespace mirava
