#pragma once

#include "kit/network_image.h"
#include "platform/clock.h"
#include "screens/today/today_values.h"

#include <QList>
#include <QWidget>
#include <memory>

namespace mirava {

class AffirmationCard;
class AssistantNudgeCard;
class DailyLookCard;
class DailyLookUnavailableCard;
class DayCards;
class EmptyDayHint;
class ForecastCard;
class JournalCard;
class LunarCard;
class MoodCard;
class Page;
class TarotCard;
class TodayHeader;

// The "today" section: the greeting and date, the assistant's nudge, and one
// card per enabled daily module in a fixed order (look, forecast, mood,
// tarot, colour and number, lunar rhythm, affirmation, journal), filled from
// the day's forecast (or the placeholder forecast) and the day's look. With
// every daily block switched off, a hint points to the profile instead.
// setValues() updates the page in place: cards are shown, hidden and
// refilled, never rebuilt, so the scroll position and the widgets stay, even
// when the focused control is among what it hides.
class TodayPage : public QWidget {
    Q_OBJECT
public:
    // `loadLookPicture` fetches the published picture of a look.
    TodayPage(std::shared_ptr<const Clock> clock, TodayActions actions, ImageLoader loadLookPicture,
              QWidget* parent = nullptr);

    void setValues(const TodayValues& values);

    Page* page() const { return m_page; }
    TodayHeader* header() const { return m_header; }
    AssistantNudgeCard* nudgeCard() const { return m_nudge; }
    EmptyDayHint* emptyDayHint() const { return m_emptyHint; }
    // The place of the look in the page, and the look card or the
    // look-unavailable card that it shows.
    QWidget* lookSlot() const { return m_lookSlot; }
    QWidget* lookCard() const;
    ForecastCard* forecastCard() const { return m_forecast; }
    MoodCard* moodCard() const { return m_mood; }
    TarotCard* tarotCard() const { return m_tarot; }
    DayCards* dayCards() const { return m_day; }
    LunarCard* lunarCard() const { return m_lunar; }
    AffirmationCard* affirmationCard() const { return m_affirmation; }
    JournalCard* journalCard() const { return m_journal; }

    // The page's items that are shown, top to bottom (header and cards).
    QList<QWidget*> shownItems() const;

private:
    struct Item {
        QWidget* widget;
        QWidget* gapBefore; // the space that separates it from the item above
        int spaceBefore;    // space it asks for above itself
        int spaceAfter;     // space it asks for below itself
    };

    void addItem(QWidget* widget, int spaceBefore, int spaceAfter);
    void fill(const TodayValues& values);
    void showLook(const std::optional<DailyLook>& look);
    void arrangeGaps();

    std::shared_ptr<const Clock> m_clock;
    ImageLoader m_loadLookPicture;
    Page* m_page;
    QList<Item> m_items;
    TodayHeader* m_header = nullptr;
    AssistantNudgeCard* m_nudge = nullptr;
    EmptyDayHint* m_emptyHint = nullptr;
    QWidget* m_lookSlot = nullptr;
    DailyLookCard* m_lookCard = nullptr;
    DailyLookUnavailableCard* m_lookUnavailable = nullptr;
    ForecastCard* m_forecast = nullptr;
    MoodCard* m_mood = nullptr;
    TarotCard* m_tarot = nullptr;
    DayCards* m_day = nullptr;
    LunarCard* m_lunar = nullptr;
    AffirmationCard* m_affirmation = nullptr;
    JournalCard* m_journal = nullptr;
};

} // namespace mirava
