/*
 * Collects the onboarding answers, tells which are missing and passes a complete set to the
 * callback given at construction. Picking a gender or a birth date emits changed, because the hint
 * and the date text are derived from them. The saving flag stays set while the callback is
 * awaited.
 */
#include "shell/onboarding_page_state.h"

#include <QPointer>
#include <exception>

using namespace Qt::StringLiterals;

namespace mirava {

QString assistantNameHintFor(const QString& gender) {
    return gender == u"female" ? u"Например, Анна"_s : u"Например, Марк"_s;
}

OnboardingPageState::OnboardingPageState(Complete onComplete, QObject* parent)
    : QObject(parent), m_onComplete(std::move(onComplete)) {}

void OnboardingPageState::setAssistantGender(const QString& gender) {
    m_assistantGender = gender;
    emit changed();
}

void OnboardingPageState::setBirthday(QDate date) {
    m_birthday = date;
    emit changed();
}

QString OnboardingPageState::assistantNameHint() const {
    // With no gender picked the empty string takes the non-female branch, so the hint is the one
    // with Марк.
    return assistantNameHintFor(m_assistantGender.value_or(QString()));
}

QString OnboardingPageState::birthdayText() const {
    if (!m_birthday)
        return u"Не выбрана"_s;
    // 5 March 1990 becomes 05.03.1990; the year is not padded.
    return u"%1.%2.%3"_s.arg(m_birthday->day(), 2, 10, QLatin1Char('0'))
        .arg(m_birthday->month(), 2, 10, QLatin1Char('0'))
        .arg(m_birthday->year());
}

QList<OnboardingPageState::Answer> OnboardingPageState::missingAnswers() const {
    QList<Answer> missing;
    if (!m_assistantGender)
        missing.append(Answer::AssistantGender);
    if (m_assistantNameInput.trimmed().isEmpty())
        missing.append(Answer::AssistantName);
    if (m_nameInput.trimmed().isEmpty())
        missing.append(Answer::Name);
    if (m_phoneInput.trimmed().isEmpty())
        missing.append(Answer::Phone);
    if (!m_birthday)
        missing.append(Answer::Birthday);
    return missing;
}

QCoro::Task<> OnboardingPageState::save() {
    // A second save during the wait returns at once, without a message, so the answers are not
    // handed over twice.
    if (m_saving)
        co_return;
    if (!missingAnswers().isEmpty()) {
        emit messageRequested(u"Заполните данные и выберите имя ассистента"_s);
        co_return;
    }
    m_saving = true;
    emit changed();

    QPointer<OnboardingPageState> self(this);
    // Both optionals hold a value here, because missingAnswers was empty and nothing has been
    // awaited since.
    OnboardingAnswers answers{m_nameInput, m_phoneInput, *m_birthday, *m_assistantGender,
                              m_assistantNameInput};
    // The copy keeps the callable, and whatever it captured, alive in the coroutine if the page is
    // destroyed during the wait.
    const Complete handOver = m_onComplete;
    std::exception_ptr failure;
    try {
        co_await handOver(std::move(answers));
    } catch (...) {
        failure = std::current_exception();
    }
    // Members may be touched only while the page exists; a failure is rethrown either way.
    if (self) {
        m_saving = false;
        emit changed();
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace mirava
