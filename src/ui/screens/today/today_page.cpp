#include "screens/today/today_page.h"

#include "forecast/demo_forecast.h"
#include "forecast/today_texts.h"
#include "kit/page.h"
#include "screens/look/daily_look_card.h"
#include "screens/look/daily_look_image.h"
#include "screens/look/daily_look_unavailable_card.h"
#include "screens/today/affirmation_card.h"
#include "screens/today/assistant_nudge_card.h"
#include "screens/today/day_cards.h"
#include "screens/today/empty_day_hint.h"
#include "screens/today/forecast_card.h"
#include "screens/today/journal_card.h"
#include "screens/today/lunar_card.h"
#include "screens/today/mood_card.h"
#include "screens/today/tarot_card.h"
#include "screens/today/today_header.h"
#include "screens/today/today_style.h"
#include "shell/mirava_modules.h"

#include <QApplication>
#include <QBoxLayout>
#include <QPointer>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace mirava {

namespace {

// The modules that each bring a card of their own to the page.
bool anyCardModule(const QSet<QString>& enabled) {
    static const QStringList cardModules{u"look"_s, u"horoscope"_s, u"mood"_s,        u"tarot"_s,
                                         u"day"_s,  u"lunar"_s,     u"affirmation"_s, u"journal"_s};
    return std::any_of(cardModules.begin(), cardModules.end(),
                       [&enabled](const QString& id) { return enabled.contains(id); });
}

} // namespace

TodayPage::TodayPage(std::shared_ptr<const Clock> clock, TodayActions actions,
                     ImageLoader loadLookPicture, QWidget* parent)
    : QWidget(parent), clock_(std::move(clock)), loadLookPicture_(std::move(loadLookPicture)),
      page_(new Page) {
    setObjectName(u"todayPage"_s);
    setAccessibleName(u"Сегодня"_s);
    QBoxLayout* layout = today_style::column(this, 0);
    layout->addWidget(page_);
    page_->setSpacing(0);
    setFocusProxy(page_);

    header_ = new TodayHeader;
    nudge_ = new AssistantNudgeCard(actions.openCycleFromAssistant, actions.editJournal);
    emptyHint_ = new EmptyDayHint(actions.openProfile);
    lookSlot_ = new QWidget;
    lookSlot_->setObjectName(u"lookSlot"_s);
    today_style::column(lookSlot_, 0);
    forecast_ = new ForecastCard(actions.chooseSign, actions.refreshForecast);
    mood_ = new MoodCard;
    tarot_ = new TarotCard;
    day_ = new DayCards;
    lunar_ = new LunarCard;
    affirmation_ = new AffirmationCard(actions.share);
    journal_ = new JournalCard(actions.editJournal);

    addItem(header_, 0, 18);
    addItem(nudge_, 0, 14);
    addItem(emptyHint_, 0, 14);
    addItem(lookSlot_, 0, 14);
    addItem(forecast_, 0, 14);
    addItem(mood_, 0, 14);
    addItem(tarot_, 0, 14);
    addItem(day_, 0, 12);
    addItem(lunar_, 0, 12);
    addItem(affirmation_, 0, 0);
    addItem(journal_, 12, 0);
    setValues(TodayValues{});
}

void TodayPage::addItem(QWidget* widget, int spaceBefore, int spaceAfter) {
    QWidget* gap = nullptr;
    if (!items_.isEmpty()) {
        gap = new QWidget;
        gap->setFixedHeight(0);
        page_->addWidget(gap);
    }
    page_->addWidget(widget);
    items_.append({widget, gap, spaceBefore, spaceAfter});
}

// Hiding the focused control (the status strip once a refresh has brought a
// fresh forecast) makes Qt pass the focus on to the next control and scroll
// the page to it. The page takes the focus instead and stays where it was.
void TodayPage::setValues(const TodayValues& values) {
    QScrollBar* bar = page_->verticalScrollBar();
    const int scrolled = bar->value();
    const QPointer<QWidget> focused = QApplication::focusWidget();
    const bool focusInside = focused && page_->isAncestorOf(focused);
    fill(values);
    if (focusInside && (!focused || !focused->isVisibleTo(page_))) {
        page_->setFocus(Qt::OtherFocusReason);
        bar->setValue(scrolled);
    }
}

void TodayPage::fill(const TodayValues& values) {
    const QDateTime now = clock_->now();
    header_->setTexts(greeting(values.userName, now), date(now));
    const NetvaneDailyHoroscope forecast = values.forecast ? *values.forecast : demoForecast(now);
    const auto enabled = [&values](const QString& id) {
        return values.enabledModules.contains(id);
    };

    const std::optional<QString> nudge =
        enabled(u"companion"_s)
            ? miravaAssistantNudgeModuleId(values.enabledModules, values.hasCycleSettings)
            : std::nullopt;
    if (nudge)
        nudge_->setValues(values.assistantName, *nudge, values.journalEntry);
    nudge_->setHidden(!nudge);

    const bool look = enabled(u"look"_s);
    if (look)
        showLook(values.look);
    lookSlot_->setHidden(!look);

    const bool horoscope = enabled(u"horoscope"_s);
    if (horoscope)
        forecast_->setForecast(forecast, values.forecastStatus, values.forecastRefreshing,
                               values.forecastLoading);
    forecast_->setHidden(!horoscope);

    const bool mood = enabled(u"mood"_s);
    if (mood)
        mood_->setMood(forecast.moodTitle, forecast.moodDetail);
    mood_->setHidden(!mood);

    const bool tarot = enabled(u"tarot"_s);
    if (tarot)
        tarot_->setForecast(forecast);
    tarot_->setHidden(!tarot);

    const bool day = enabled(u"day"_s);
    if (day)
        day_->setForecast(forecast);
    day_->setHidden(!day);

    const bool lunar = enabled(u"lunar"_s);
    if (lunar)
        lunar_->setLunar(forecast.lunarPhase, forecast.lunarGuidance);
    lunar_->setHidden(!lunar);

    const bool affirmation = enabled(u"affirmation"_s);
    if (affirmation)
        affirmation_->setAffirmation(forecast.affirmation);
    affirmation_->setHidden(!affirmation);

    const bool journal = enabled(u"journal"_s);
    if (journal)
        journal_->setEntry(values.journalEntry);
    journal_->setHidden(!journal);

    emptyHint_->setHidden(anyCardModule(values.enabledModules));

    arrangeGaps();
}

void TodayPage::showLook(const std::optional<DailyLook>& look) {
    QLayout* slot = lookSlot_->layout();
    if (look) {
        if (!lookCard_) {
            lookCard_ = new DailyLookCard(*look, loadLookPicture_);
            lookCard_->setObjectName(u"dailyLookCard"_s);
            slot->addWidget(lookCard_);
        } else if (lookCard_->look() != *look) {
            lookCard_->setLook(*look);
        }
        lookCard_->show();
        if (lookUnavailable_)
            lookUnavailable_->hide();
        return;
    }
    if (!lookUnavailable_) {
        lookUnavailable_ = new DailyLookUnavailableCard;
        lookUnavailable_->setObjectName(u"dailyLookUnavailableCard"_s);
        slot->addWidget(lookUnavailable_);
    }
    lookUnavailable_->show();
    if (lookCard_)
        lookCard_->hide();
}

void TodayPage::arrangeGaps() {
    int spaceAfterPrevious = 0;
    for (const Item& item : std::as_const(items_)) {
        const bool shown = !item.widget->isHidden();
        if (item.gapBefore) {
            item.gapBefore->setHidden(!shown);
            if (shown)
                item.gapBefore->setFixedHeight(spaceAfterPrevious + item.spaceBefore);
        }
        if (shown)
            spaceAfterPrevious = item.spaceAfter;
    }
}

QWidget* TodayPage::lookCard() const {
    if (lookCard_ && !lookCard_->isHidden())
        return lookCard_;
    if (lookUnavailable_ && !lookUnavailable_->isHidden())
        return lookUnavailable_;
    return nullptr;
}

QList<QWidget*> TodayPage::shownItems() const {
    QList<QWidget*> shown;
    for (const Item& item : items_)
        if (!item.widget->isHidden())
            shown.append(item.widget);
    return shown;
}

} // namespace mirava
