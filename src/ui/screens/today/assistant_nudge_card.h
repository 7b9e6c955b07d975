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
    QString moduleId() const { return moduleId_; }

    QLabel* caption() const { return caption_; }
    EditorialLabel* title() const { return title_; }
    BodyText* body() const { return body_; }
    QPushButton* button() const { return button_; }

private:
    QString moduleId_;
    QLabel* caption_;
    EditorialLabel* title_;
    BodyText* body_;
    QPushButton* button_;
};

} // namespace mirava
