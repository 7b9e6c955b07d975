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

    Page* page() const { return page_; }
    TodayHeader* header() const { return header_; }
    AssistantNudgeCard* nudgeCard() const { return nudge_; }
    EmptyDayHint* emptyDayHint() const { return emptyHint_; }
    // The place of the look in the page, and the look card or the
    // look-unavailable card that it shows.
    QWidget* lookSlot() const { return lookSlot_; }
    QWidget* lookCard() const;
    ForecastCard* forecastCard() const { return forecast_; }
    MoodCard* moodCard() const { return mood_; }
    TarotCard* tarotCard() const { return tarot_; }
    DayCards* dayCards() const { return day_; }
    LunarCard* lunarCard() const { return lunar_; }
    AffirmationCard* affirmationCard() const { return affirmation_; }
    JournalCard* journalCard() const { return journal_; }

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

    std::shared_ptr<const Clock> clock_;
    ImageLoader loadLookPicture_;
    Page* page_;
    QList<Item> items_;
    TodayHeader* header_ = nullptr;
    AssistantNudgeCard* nudge_ = nullptr;
    EmptyDayHint* emptyHint_ = nullptr;
    QWidget* lookSlot_ = nullptr;
    DailyLookCard* lookCard_ = nullptr;
    DailyLookUnavailableCard* lookUnavailable_ = nullptr;
    ForecastCard* forecast_ = nullptr;
    MoodCard* mood_ = nullptr;
    TarotCard* tarot_ = nullptr;
    DayCards* day_ = nullptr;
    LunarCard* lunar_ = nullptr;
    AffirmationCard* affirmation_ = nullptr;
    JournalCard* journal_ = nullptr;
};

} // namespace mirava
