#pragma once

#include "kit/card.h"

#include <functional>

class QLabel;
class QPushButton;

namespace mirava {

class BodyText;
class EditorialLabel;

// The assistant's suggestion on the Today screen: set up the cycle (module id
// "cycle") or write in the journal (any other id). A sparkle badge, a caption
// "<name> предлагает", a title, an explanation and a text button that calls
// the matching action.
class AssistantNudgeCard : public Card {
    Q_OBJECT
public:
    AssistantNudgeCard(std::function<void()> onOpenCycle, std::function<void()> onEditJournal,
                       QWidget* parent = nullptr);

    void setValues(const QString& assistantName, const QString& moduleId,
                   const QString& journalEntry);
    QString moduleId() const { return m_moduleId; }

    QLabel* caption() const { return m_caption; }
    EditorialLabel* title() const { return m_title; }
    BodyText* body() const { return m_body; }
    QPushButton* button() const { return m_button; }

private:
    QString m_moduleId;
    QLabel* m_caption;
    EditorialLabel* m_title;
    BodyText* m_body;
    QPushButton* m_button;
};

} // namespace mirava
