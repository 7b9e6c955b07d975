/*
 * Creates the page's items up front, except for the two look cards, and then sends each update
 * through setValues. That call guards focus and scroll position around fill, which refills the
 * cards of the enabled modules and sets what is hidden. arrangeGaps comes last and works out the
 * spacing from those hidden flags. The flags are the only record of what is shown, and the getters
 * read them too.
 */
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
    // The companion module is not in the list, because its nudge is no daily card: with only
    // companion enabled, the empty-day hint still appears.
    static const QStringList cardModules{u"look"_s, u"horoscope"_s, u"mood"_s,        u"tarot"_s,
                                         u"day"_s,  u"lunar"_s,     u"affirmation"_s, u"journal"_s};
    return std::any_of(cardModules.begin(), cardModules.end(),
                       [&enabled](const QString& id) { return enabled.contains(id); });
}

} // namespace

TodayPage::TodayPage(std::shared_ptr<const Clock> clock, TodayActions actions,
                     ImageLoader loadLookPicture, QWidget* parent)
    : QWidget(parent), m_clock(std::move(clock)), m_loadLookPicture(std::move(loadLookPicture)),
      m_page(new Page) {
    setObjectName(u"todayPage"_s);
    setAccessibleName(u"Сегодня"_s);
    QBoxLayout* layout = today_style::column(this, 0);
    layout->addWidget(m_page);
    // The gap widgets made by addItem carry the spacing, so the page must not add its own between
    // items.
    m_page->setSpacing(0);
    setFocusProxy(m_page);

    m_header = new TodayHeader;
    m_nudge = new AssistantNudgeCard(actions.openCycleFromAssistant, actions.editJournal);
    m_emptyHint = new EmptyDayHint(actions.openProfile);
    m_lookSlot = new QWidget;
    m_lookSlot->setObjectName(u"lookSlot"_s);
    today_style::column(m_lookSlot, 0);
    m_forecast = new ForecastCard(actions.chooseSign, actions.refreshForecast);
    m_mood = new MoodCard;
    m_tarot = new TarotCard;
    m_day = new DayCards;
    m_lunar = new LunarCard;
    m_affirmation = new AffirmationCard(actions.share);
    m_journal = new JournalCard(actions.editJournal);

    // The call order is the order on screen. The numbers are the space asked for above and below;
    // the journal is the only item that asks for space above.
    addItem(m_header, 0, 18);
    addItem(m_nudge, 0, 14);
    addItem(m_emptyHint, 0, 14);
    addItem(m_lookSlot, 0, 14);
    addItem(m_forecast, 0, 14);
    addItem(m_mood, 0, 14);
    addItem(m_tarot, 0, 14);
    addItem(m_day, 0, 12);
    addItem(m_lunar, 0, 12);
    addItem(m_affirmation, 0, 0);
    addItem(m_journal, 12, 0);
    // Has to come last, as fill touches the widgets created above. With no modules enabled it
    // leaves the header and the empty-day hint shown.
    setValues(TodayValues{});
}

// Puts a gap widget before each item except the first. It starts at zero height and gets its real
// one from arrangeGaps. Being a widget, it can be hidden along with its item.
void TodayPage::addItem(QWidget* widget, int spaceBefore, int spaceAfter) {
    QWidget* gap = nullptr;
    if (!m_items.isEmpty()) {
        gap = new QWidget;
        gap->setFixedHeight(0);
        m_page->addWidget(gap);
    }
    m_page->addWidget(widget);
    m_items.append({widget, gap, spaceBefore, spaceAfter});
}

// Hiding the focused control (the status strip once a refresh has brought a
// fresh forecast) makes Qt pass the focus on to the next control and scroll
// the page to it. The page takes the focus instead and stays where it was.
void TodayPage::setValues(const TodayValues& values) {
    QScrollBar* bar = m_page->verticalScrollBar();
    const int scrolled = bar->value();
    // The QPointer turns null if the widget is deleted during fill, which the check below treats
    // as lost focus.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    // Has to be asked before fill, because hiding the control already moves the focus elsewhere.
    const bool focusInside = focused && m_page->isAncestorOf(focused);
    fill(values);
    // isVisibleTo follows the hidden flags up to the page, so it also notices a control whose
    // enclosing card was hidden, and it does not depend on the window being on screen.
    if (focusInside && (!focused || !focused->isVisibleTo(m_page))) {
        m_page->setFocus(Qt::OtherFocusReason);
        // Set after the focus change, so that the earlier position has the last word.
        bar->setValue(scrolled);
    }
}

void TodayPage::fill(const TodayValues& values) {
    // One clock reading serves the greeting, the date and the placeholder forecast, so they cannot
    // end up on different sides of midnight.
    const QDateTime now = m_clock->now();
    m_header->setTexts(greeting(values.userName, now), date(now));
    const NetvaneDailyHoroscope forecast = values.forecast ? *values.forecast : demoForecast(now);
    const auto enabled = [&values](const QString& id) {
        return values.enabledModules.contains(id);
    };

    // Two conditions meet here: companion must be enabled and a module must be found to nudge
    // about. If either fails, the value is empty and the card is hidden.
    const std::optional<QString> nudge =
        enabled(u"companion"_s)
            ? miravaAssistantNudgeModuleId(values.enabledModules, values.hasCycleSettings)
            : std::nullopt;
    if (nudge)
        m_nudge->setValues(values.assistantName, *nudge, values.journalEntry);
    // Content is set before the card is revealed, so it never appears with old texts. The blocks
    // below follow the same pattern: a disabled card is left unfilled and catches up when its
    // module is enabled again.
    m_nudge->setHidden(!nudge);

    const bool look = enabled(u"look"_s);
    if (look)
        showLook(values.look);
    m_lookSlot->setHidden(!look);

    const bool horoscope = enabled(u"horoscope"_s);
    if (horoscope)
        m_forecast->setForecast(forecast, values.forecastStatus, values.forecastRefreshing,
                                values.forecastLoading);
    m_forecast->setHidden(!horoscope);

    const bool mood = enabled(u"mood"_s);
    if (mood)
        m_mood->setMood(forecast.moodTitle, forecast.moodDetail);
    m_mood->setHidden(!mood);

    const bool tarot = enabled(u"tarot"_s);
    if (tarot)
        m_tarot->setForecast(forecast);
    m_tarot->setHidden(!tarot);

    const bool day = enabled(u"day"_s);
    if (day)
        m_day->setForecast(forecast);
    m_day->setHidden(!day);

    const bool lunar = enabled(u"lunar"_s);
    if (lunar)
        m_lunar->setLunar(forecast.lunarPhase, forecast.lunarGuidance);
    m_lunar->setHidden(!lunar);

    const bool affirmation = enabled(u"affirmation"_s);
    if (affirmation)
        m_affirmation->setAffirmation(forecast.affirmation);
    m_affirmation->setHidden(!affirmation);

    const bool journal = enabled(u"journal"_s);
    if (journal)
        m_journal->setEntry(values.journalEntry);
    m_journal->setHidden(!journal);

    m_emptyHint->setHidden(anyCardModule(values.enabledModules));

    // Reads the hidden flags set above, so it cannot run earlier.
    arrangeGaps();
}

// Leaves exactly one of the two cards shown. Each is created when first needed and then kept, so
// switching between a look and none only toggles visibility.
void TodayPage::showLook(const std::optional<DailyLook>& look) {
    QLayout* slot = m_lookSlot->layout();
    if (look) {
        if (!m_lookCard) {
            m_lookCard = new DailyLookCard(*look, m_loadLookPicture);
            m_lookCard->setObjectName(u"dailyLookCard"_s);
            slot->addWidget(m_lookCard);
        } else if (m_lookCard->look() != *look) {
            // Reached only when the look differs from the one the card holds, so updates to other
            // values do not set it again.
            m_lookCard->setLook(*look);
        }
        m_lookCard->show();
        if (m_lookUnavailable)
            m_lookUnavailable->hide();
        return;
    }
    if (!m_lookUnavailable) {
        m_lookUnavailable = new DailyLookUnavailableCard;
        m_lookUnavailable->setObjectName(u"dailyLookUnavailableCard"_s);
        slot->addWidget(m_lookUnavailable);
    }
    m_lookUnavailable->show();
    if (m_lookCard)
        m_lookCard->hide();
}

// A gap is the space below the last shown item plus the space above this one. Hidden items leave
// the carried value alone: with the affirmation hidden between lunar and journal, the journal's
// gap is 12 + 12 = 24; with it shown, 0 + 12 = 12.
void TodayPage::arrangeGaps() {
    int spaceAfterPrevious = 0;
    for (const Item& item : std::as_const(m_items)) {
        // isHidden gives the item's own flag. isVisible would be false for each item while the
        // window is not yet shown, and the gaps would collapse.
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

// Null until showLook has first run. It checks the cards' flags and not the slot's, so a card can
// be returned while the slot is hidden.
QWidget* TodayPage::lookCard() const {
    if (m_lookCard && !m_lookCard->isHidden())
        return m_lookCard;
    if (m_lookUnavailable && !m_lookUnavailable->isHidden())
        return m_lookUnavailable;
    return nullptr;
}

// The look appears here as its slot; lookCard() gives the card inside.
QList<QWidget*> TodayPage::shownItems() const {
    QList<QWidget*> shown;
    for (const Item& item : m_items)
        if (!item.widget->isHidden())
            shown.append(item.widget);
    return shown;
}

} // namespace mirava
