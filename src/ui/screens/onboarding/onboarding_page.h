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

    OnboardingPageState& state() const { return *state_; }
    GenderChoice* genderChoice() const { return gender_; }
    AssistantNameField* assistantNameField() const { return assistantName_; }
    TextField* nameField() const { return name_; }
    TextField* phoneField() const { return phone_; }
    QPushButton* birthdayRow() const { return birthdayRow_; }
    QLabel* birthdayLabel() const { return birthdayText_; }
    QPushButton* continueButton() const { return continue_; }

private:
    QWidget* buildCard();
    QPushButton* buildBirthdayRow();
    void redraw();
    QCoro::Task<> pickBirthday();

    std::shared_ptr<const Clock> clock_;
    OnboardingPageState* state_;
    Page* page_;
    GenderChoice* gender_ = nullptr;
    AssistantNameField* assistantName_ = nullptr;
    TextField* name_ = nullptr;
    TextField* phone_ = nullptr;
    QPushButton* birthdayRow_ = nullptr;
    QLabel* birthdayText_ = nullptr;
    QPushButton* continue_ = nullptr;
};

} // namespace mirava
