#pragma once

#include "kit/text_field.h"
#include "shell/profile_text_limits.h"

namespace mirava {

// The assistant's name: "Как его или её зовут?", one line, at most 24
// characters with a counter, each word capitalised, and a hint that follows
// the chosen gender ("Например, Анна" or "Например, Марк").
class AssistantNameField : public TextField {
    Q_OBJECT
public:
    static constexpr int maxLength = profile_text_limits::assistantName;

    explicit AssistantNameField(QWidget* parent = nullptr);

    // Changes the hint only; the typed name stays.
    void setGender(const QString& gender);
    QString hint() const { return m_currentHint; }

private:
    QString m_currentHint;
};

} // namespace mirava
