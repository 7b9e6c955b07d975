#pragma once

#include "kit/card.h"

namespace mirava {

class BodyText;
class EditorialLabel;

// The "mood" card: a smiling face, "НАСТРОЕНИЕ ДНЯ", the mood in the headline
// style (22) and its explanation in grey.
class MoodCard : public Card {
    Q_OBJECT
public:
    explicit MoodCard(QWidget* parent = nullptr);

    void setMood(const QString& title, const QString& detail);
    EditorialLabel* title() const { return m_title; }
    BodyText* detail() const { return m_detail; }

private:
    EditorialLabel* m_title;
    BodyText* m_detail;
};

} // namespace mirava
