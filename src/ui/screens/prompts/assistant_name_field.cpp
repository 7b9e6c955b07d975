/*
 * Sets up the name input and swaps its example hint whenever the gender changes.
 */
#include "screens/prompts/assistant_name_field.h"

#include "shell/onboarding_page_state.h"

namespace mirava {

AssistantNameField::AssistantNameField(QWidget* parent)
    : TextField(QStringLiteral("Как его или её зовут?"), parent) {
    setObjectName(QStringLiteral("assistantNameField"));
    setMaxLength(maxLength);
    setCapitalization(Capitalization::Words);
    // An empty gender gives the field a starting hint before a caller passes the real one.
    setGender(QString());
}

void AssistantNameField::setGender(const QString& gender) {
    m_currentHint = assistantNameHintFor(gender);
    setHint(m_currentHint);
}

} // namespace mirava
