#pragma once

#include "kit/card.h"

#include <functional>

class QPushButton;

namespace mirava {

class BodyText;
class EditorialLabel;

// What the Today screen says when every daily block is switched off: a short
// note that the blocks are switched on in the profile, with a text button
// that opens the profile.
class EmptyDayHint : public Card {
    Q_OBJECT
public:
    static constexpr char16_t titleText[] = u"Здесь пока тихо";
    static constexpr char16_t bodyText[] =
        u"Блоки дня включаются в профиле: выберите те, что хочется видеть каждое утро.";
    static constexpr char16_t buttonText[] = u"Открыть профиль";

    explicit EmptyDayHint(std::function<void()> onOpenProfile, QWidget* parent = nullptr);

    EditorialLabel* title() const { return m_title; }
    BodyText* body() const { return m_body; }
    QPushButton* button() const { return m_button; }

private:
    EditorialLabel* m_title;
    BodyText* m_body;
    QPushButton* m_button;
};

} // namespace mirava
