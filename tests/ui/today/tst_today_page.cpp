/*
 * Runs a whole TodayPage against a pinned clock and checks what a user would see, hear from a
 * screen reader or set off with a press. Tests start from fullValues(), change the few fields they
 * are about, pass them to setValues() and then read the cards back through the page's accessors.
 * Presses come out as counts in Calls, which the Fixture wires to the page's actions. Many tests
 * call setValues() again on the same page, because cards are expected to be refilled in place,
 * keeping widgets, scroll position and focus. Checks of visibility and layout need the window
 * shown first, and those that depend on late layout wait with a timeout.
 */
#include "forecast/color_for_name.h"
#include "forecast/daily_content_envelope.h"
#include "kit/clamped_text.h"
#include "kit/editorial.h"
#include "kit/page.h"
#include "look/bundled_reserve_looks.h"
#include "look/daily_look_picture_request.h"
#include "screens/look/daily_look_card.h"
#include "screens/look/daily_look_image.h"
#include "screens/today/affirmation_card.h"
#include "screens/today/assistant_nudge_card.h"
#include "screens/today/astro_detail.h"
#include "screens/today/body_text.h"
#include "screens/today/color_dot.h"
#include "screens/today/day_cards.h"
#include "screens/today/empty_day_hint.h"
#include "screens/today/energy_badge.h"
#include "screens/today/fitted_text.h"
#include "screens/today/forecast_card.h"
#include "screens/today/forecast_status.h"
#include "screens/today/journal_card.h"
#include "screens/today/lunar_card.h"
#include "screens/today/mood_card.h"
#include "screens/today/sign_button.h"
#include "screens/today/tarot_artwork.h"
#include "screens/today/tarot_card.h"
#include "screens/today/today_header.h"
#include "screens/today/today_page.h"
#include "support/fake_clock.h"
#include "support/local_https_server.h"
#include "support/patience.h"
#include "text/typography.h"
#include "theme/application_theme.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QGraphicsEffect>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>
#include <QWindow>
#include <stdexcept>

using namespace mirava;
using namespace Qt::StringLiterals;

namespace {

// The thirteen module ids the tests switch on. As a set it has no order of its own, so any order
// seen on the page comes from the page. The career, compatibility, connection and cycle ids bring
// no card by themselves, as the rows of cardsFollowModules_data() show.
const QSet<QString> everyModule{
    u"companion"_s, u"career"_s,        u"day"_s,         u"tarot"_s, u"horoscope"_s,
    u"lunar"_s,     u"compatibility"_s, u"affirmation"_s, u"mood"_s,  u"look"_s,
    u"journal"_s,   u"connection"_s,    u"cycle"_s,
};

// A forecast in which each text differs from the others, so a field shown in the wrong card fails
// a comparison. Several tests repeat these values literally, such as 64 as "64%" and 7 as the
// day's number, so a change here has to be made there too.
NetvaneDailyHoroscope sampleForecast() {
    NetvaneDailyHoroscope f;
    f.date = u"2026-03-07"_s;
    f.sign = u"scorpio"_s;
    f.signTitle = u"Скорпион"_s;
    f.symbol = u"♏"_s;
    f.lunarPhase = u"Убывающая Луна"_s;
    f.overview = u"День для точных решений."_s;
    f.work = u"Закройте одну задачу."_s;
    f.money = u"Сверьте расходы."_s;
    f.love = u"Говорите прямо."_s;
    f.advice = u"Оставьте паузу."_s;
    f.color = u"Синий"_s;
    f.number = 7;
    f.tarotTitle = u"Колесо Фортуны"_s;
    f.tarotMeaning = u"Перемены на пользу."_s;
    f.tarotFocus = u"ясность"_s;
    f.tarotAction = u"Запишите решение."_s;
    f.tarotQuestion = u"Что важно?"_s;
    f.energy = 64;
    f.energyReason = u"Ровный ритм."_s;
    f.moodTitle = u"Тихая уверенность"_s;
    f.moodDetail = u"Без спешки."_s;
    f.affirmation = u"Я двигаюсь в своём темпе."_s;
    f.lunarGuidance = u"Завершайте незакрытое."_s;
    f.colorMeaning = u"Глубина и спокойствие."_s;
    f.numberMeaning = u"Число размышления."_s;
    return f;
}

// Counters for the page's actions. Tests compare exact counts, which catches a press that does
// nothing, one that fires twice and one that reaches the wrong action.
struct Calls {
    int chooseSign = 0;
    int share = 0;
    int editJournal = 0;
    int openCycle = 0;
    int refreshForecast = 0;
    int openProfile = 0;
};

// The default picture loader, which fails at once. The co_return after the throw is never reached,
// but it makes the function a coroutine: the exception is kept in the returned task and comes out
// where the task is awaited. Without it this would be a plain function that throws straight into
// its caller.
QCoro::Task<QByteArray> noNetwork(QUrl) {
    throw std::runtime_error("no network in this test");
    co_return QByteArray();
}

// A Today page with a pinned clock and actions that count their calls.
struct Fixture {
    // A Saturday morning. The expected greeting, the date line "Суббота, 7 марта" and the
    // placeholder's day number, (7 mod 9) + 1 = 8, all follow from this moment. It must be
    // declared before the page, since members are built in declaration order and the page takes
    // the clock in its constructor.
    std::shared_ptr<FakeClock> clock =
        std::make_shared<FakeClock>(QDateTime(QDate(2026, 3, 7), QTime(9, 30)));
    // Declared before the page, so the counters exist before any action can be called and are
    // destroyed only after the page is gone.
    Calls calls;
    TodayPage page;

    // The actions are given by position and the lambdas have the same shape, so two swapped
    // entries would still compile and only the counts would tell. They capture `this`, which ties
    // them to this one Fixture object; it must stay where it was built.
    explicit Fixture(ImageLoader loadLookPicture = noNetwork)
        : page(clock,
               TodayActions{[this] { ++calls.chooseSign; }, [this] { ++calls.share; },
                            [this] { ++calls.editJournal; }, [this] { ++calls.openCycle; },
                            [this] { ++calls.refreshForecast; }, [this] { ++calls.openProfile; }},
               std::move(loadLookPicture)) {}

    // Shows the page at a given size and waits until the window is exposed. isVisible() is false
    // for a child of an unshown window, so visibility checks come after this. A failing QVERIFY
    // here records the failure but returns only from this helper, and the calling test runs on.
    void show(int width = 480, int height = 900) {
        page.resize(width, height);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
    }
};

// The common starting point: all modules on, a fresh forecast (so no status strip), a reserve look
// and a journal entry. Cycle settings are left unset, so the nudge starts out about the cycle. It
// returns a new value each time, so a test may change its copy freely.
TodayValues fullValues() {
    TodayValues values;
    values.userName = u"Анна"_s;
    values.assistantName = u"Лея"_s;
    values.look = bundledReserveLooks().first();
    values.forecast = sampleForecast();
    values.forecastStatus = QString::fromUtf16(forecast_status::fresh);
    values.enabledModules = everyModule;
    values.journalEntry = u"Утром гуляла у реки."_s;
    return values;
}

// Turns items into names so that a failed comparison prints readable names instead of pointers.
QStringList objectNames(const QList<QWidget*>& widgets) {
    QStringList names;
    for (const QWidget* widget : widgets)
        names.append(widget->objectName());
    return names;
}

// The visible box of a page item in the page content's coordinates.
QRect boxOf(const QWidget* item) {
    // A card's widget can be larger than the box it paints, so the box is taken from boxRect() and
    // moved by the card's position. Other items use geometry(), which is also in the parent's
    // coordinates. Two results can be compared only when both items have the same parent.
    if (const auto* card = qobject_cast<const Card*>(item))
        return card->boxRect().translated(card->pos());
    return item->geometry();
}

// Every accessible name below `root`, depth first in child order: what a
// screen reader reads when it walks the card.
void collectNames(QAccessibleInterface* node, QStringList& names) {
    // An invisible node is dropped together with everything below it, so hidden parts of a card
    // never reach the list. The null check covers both a root without an interface and a missing
    // child.
    if (!node || node->state().invisible)
        return;
    const QString name = node->text(QAccessible::Name);
    if (!name.isEmpty())
        names.append(name);
    for (int i = 0; i < node->childCount(); ++i)
        collectNames(node->child(i), names);
}

// The root's own name, if it has one, comes first, followed by those of its descendants. A widget
// without an accessible interface gives an empty list.
QStringList readingOrder(QWidget* root) {
    QStringList names;
    collectNames(QAccessible::queryAccessibleInterface(root), names);
    return names;
}

// Whether `expected` appears in `names` in this order (other names between
// them allowed).
bool readsInOrder(const QStringList& names, const QStringList& expected) {
    // The search goes on one past the last match, so a name expected twice must occur twice. With
    // names {A, B, A} and expected {A, A} it finds 0, then searches from 1 and finds 2; with names
    // {A, B} the second search fails. An empty `expected` passes.
    qsizetype at = 0;
    for (const QString& want : expected) {
        at = names.indexOf(want, at);
        if (at < 0)
            return false;
        ++at;
    }
    return true;
}

// Whether a laid-out line ends with a one-letter word that should have been
// carried over to the next line.
bool endsWithOneLetterWord(QString line) {
    // The space left at a line break is trimmed first, so the last character is the end of the
    // last word.
    line = line.trimmed();
    if (line.isEmpty())
        return false;
    // The size test comes first because a line of one character has no character before the last.
    // In "день и" a space precedes "и", so it stands alone and counts; in "дни" a letter precedes
    // it, so it doesn't. Only the seven letters listed on the next line, in either case, are
    // looked for.
    const bool single = line.size() == 1 || !line[line.size() - 2].isLetterOrNumber();
    return single && QStringView(u"вискоуаВИСКОУА").contains(line.back());
}

// The lines a rich-text label breaks its text into at its width, laid out as
// the label lays them out.
QStringList labelLines(const QLabel* label) {
    // QLabel doesn't tell where it breaks its lines, so the text is laid out again in a document
    // with the label's font and contents width. The margin is set to zero because a QTextDocument
    // has one by default, which would narrow the lines and move the breaks.
    QTextDocument document;
    document.setDefaultFont(label->font());
    document.setDocumentMargin(0);
    document.setHtml(label->text());
    document.setTextWidth(label->contentsRect().width());
    document.size(); // lays the document out
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Each block has its own layout, and a line's start counts from the beginning of its
        // block, so the words are cut from the block's text and not from the whole document's.
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines.append(block.text().mid(line.textStart(), line.textLength()));
        }
    }
    return lines;
}

// A text whose every other word is a one-letter one, so that at any width
// some line would end with one unless they are tied to what follows.
QString textFullOfOneLetterWords() {
    // It must also be long enough to wrap at the widest tested window, since the test that uses it
    // requires more than one line from each text it checks.
    return u"Сегодня в сердце и в мыслях с утра к вечеру о главном у окна а потом в пути и "
           u"снова к себе с любовью о близких у моря а рядом и тишина"_s;
}

} // namespace

// Qt Test runs the slots in declaration order, initTestCase() before the others, and calls a test
// once for each row of the slot with the same name plus _data. Each test builds its own Fixture,
// so no page state passes from one to the next.
class TestTodayPage : public QObject {
    Q_OBJECT

private slots:
    // The theme sets the application's font and style, on which the line breaks, widths and
    // heights measured below depend, so it is applied before any page is built.
    void initTestCase() { theme::applyApplicationTheme(*qApp); }

    void cardsFollowModules_data();
    void cardsFollowModules();
    void gapsKeepTheRhythm_data();
    void gapsKeepTheRhythm();
    void nudgeRules_data();
    void nudgeRules();
    void nudgeTurnsToJournalOnceCycleIsSet();
    void statusStrip_data();
    void statusStrip();
    void loadingShowsInTheStrip_data();
    void loadingShowsInTheStrip();
    void energyReadsPercent_data();
    void energyReadsPercent();
    void placeholderForecastWithoutForecast();
    void forecastFieldsReachTheirCards();
    void journalCutToFourLines();
    void journalEmptyInvites();
    void tarotPictureFollowsTitle_data();
    void tarotPictureFollowsTitle();
    void lookSlotFollowsLook();
    void lookPictureFromTheService_data();
    void lookPictureFromTheService();
    void buttonsCallTheirActions();
    void everyButtonHasAName();
    void noGraphicsEffects();
    void cardsReadInOrder();
    void setValuesKeepsWidgetsAndScroll();
    void scrollsByKeyboard();
    void readableAtNarrowAndWideWidths_data();
    void readableAtNarrowAndWideWidths();
    void numberMeaningKeepsItsWordsWhole_data();
    void numberMeaningKeepsItsWordsWhole();
    void wholeStripRefreshes_data();
    void wholeStripRefreshes();
    void stripShowsARunningRefresh();
    void scrollKeptAcrossRefresh_data();
    void scrollKeptAcrossRefresh();
    void emptyDayHintOpensTheProfile();
    void noLineEndsWithAOneLetterWord_data();
    void noLineEndsWithAOneLetterWord();
};

// Each row gives the modules switched on and the full list of items expected, top to bottom. The
// header is in every row; the hint stands wherever no module has brought a card of its own.
void TestTodayPage::cardsFollowModules_data() {
    QTest::addColumn<QStringList>("modules");
    QTest::addColumn<bool>("hasCycleSettings");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("none: header and the hint")
        << QStringList() << false << QStringList{u"todayHeader"_s, u"emptyDayHint"_s};
    QTest::newRow("section modules add no card")
        << QStringList{u"career"_s, u"compatibility"_s, u"connection"_s} << false
        << QStringList{u"todayHeader"_s, u"emptyDayHint"_s};
    // values() lists a set in no particular order, so the expected order can come only from the
    // page. Thirteen modules give nine cards below the header, because four of them add none.
    QTest::newRow("every module, in the fixed order")
        << everyModule.values() << false
        << QStringList{u"todayHeader"_s,   u"assistantNudgeCard"_s, u"lookSlot"_s,
                       u"horoscopeCard"_s, u"moodCard"_s,           u"tarotCard"_s,
                       u"dayCards"_s,      u"lunarCard"_s,          u"affirmationCard"_s,
                       u"journalCard"_s};
    QTest::newRow("a few cards") << QStringList{u"journal"_s, u"tarot"_s, u"day"_s} << false
                                 << QStringList{u"todayHeader"_s, u"tarotCard"_s, u"dayCards"_s,
                                                u"journalCard"_s};
    QTest::newRow("cycle alone shows no card")
        << QStringList{u"cycle"_s} << false << QStringList{u"todayHeader"_s, u"emptyDayHint"_s};
    // With the cycle already set and no journal switched on, the companion has nothing to propose,
    // so its card is absent and the hint stays.
    QTest::newRow("companion without cycle or journal: no nudge")
        << QStringList{u"companion"_s, u"cycle"_s} << true
        << QStringList{u"todayHeader"_s, u"emptyDayHint"_s};
    // The nudge doesn't count as a card of the day: it appears and the hint remains below it.
    QTest::newRow("the cycle nudge above the hint")
        << QStringList{u"companion"_s, u"cycle"_s} << false
        << QStringList{u"todayHeader"_s, u"assistantNudgeCard"_s, u"emptyDayHint"_s};
    QTest::newRow("one card module: no hint")
        << QStringList{u"affirmation"_s} << false
        << QStringList{u"todayHeader"_s, u"affirmationCard"_s};
}

// Compares the page's own list of shown items first, then asks each widget whether it is really
// visible, so a list that disagrees with the screen fails.
void TestTodayPage::cardsFollowModules() {
    QFETCH(QStringList, modules);
    QFETCH(bool, hasCycleSettings);
    QFETCH(QStringList, shown);
    Fixture f;
    TodayValues values = fullValues();
    values.enabledModules = QSet<QString>(modules.begin(), modules.end());
    values.hasCycleSettings = hasCycleSettings;
    f.page.setValues(values);
    f.show();
    QCOMPARE(objectNames(f.page.shownItems()), shown);
    for (QWidget* item : f.page.shownItems())
        QVERIFY2(item->isVisible(), qPrintable(item->objectName()));
}

// The expected distance between two neighbouring boxes depends on the pair, not on one spacing for
// the whole page. The last two rows check pairs that become neighbours only because the cards
// between them are switched off.
void TestTodayPage::gapsKeepTheRhythm_data() {
    QTest::addColumn<QStringList>("modules");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<int>("gap");
    const QStringList all = everyModule.values();
    QTest::newRow("header to nudge") << all << u"header"_s << u"nudge"_s << 18;
    QTest::newRow("nudge to look") << all << u"nudge"_s << u"look"_s << 14;
    QTest::newRow("tarot to colour and number") << all << u"tarot"_s << u"day"_s << 14;
    QTest::newRow("colour and number to lunar") << all << u"day"_s << u"lunar"_s << 12;
    QTest::newRow("affirmation to journal") << all << u"affirmation"_s << u"journal"_s << 12;
    // With the affirmation card gone the distance is 24, not the 12 that separates affirmation and
    // journal in the row above.
    QTest::newRow("lunar to journal without affirmation")
        << QStringList{u"lunar"_s, u"journal"_s} << u"lunar"_s << u"journal"_s << 24;
    // The 18 below the header holds whichever card comes next, here with everything between header
    // and tarot switched off.
    QTest::newRow("header to tarot") << QStringList{u"tarot"_s} << u"header"_s << u"tarot"_s << 18;
}

void TestTodayPage::gapsKeepTheRhythm() {
    QFETCH(QStringList, modules);
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    QFETCH(int, gap);
    Fixture f;
    TodayValues values = fullValues();
    values.enabledModules = QSet<QString>(modules.begin(), modules.end());
    f.page.setValues(values);
    f.show();
    const QHash<QString, QWidget*> items{
        {u"header"_s, f.page.header()},
        {u"nudge"_s, f.page.nudgeCard()},
        {u"look"_s, f.page.lookSlot()},
        {u"tarot"_s, f.page.tarotCard()},
        {u"day"_s, f.page.dayCards()},
        {u"lunar"_s, f.page.lunarCard()},
        {u"affirmation"_s, f.page.affirmationCard()},
        {u"journal"_s, f.page.journalCard()},
    };
    // QRect::bottom() is the last row inside the box, hence the extra 1. An upper box with top 0
    // and height 100 has bottom 99; with the lower one at 118 the gap is 118 - 99 - 1 = 18. The
    // comparison is retried because the layout may settle after the window is exposed.
    QTRY_COMPARE_WITH_TIMEOUT(boxOf(items[lower]).top() - boxOf(items[upper]).bottom() - 1, gap,
                              mirava::test::patienceMs);
    // Both edges are compared with the header's, so the cards line up in a single column.
    QCOMPARE(boxOf(items[lower]).left(), boxOf(f.page.header()).left());
    QCOMPARE(boxOf(items[lower]).width(), boxOf(f.page.header()).width());
}

// The rows cover which proposal wins and how it is worded. The companion module is needed for any
// nudge; an unset cycle goes before the journal; the journal's text depends on whether today has
// an entry.
void TestTodayPage::nudgeRules_data() {
    QTest::addColumn<QStringList>("modules");
    QTest::addColumn<bool>("hasCycleSettings");
    QTest::addColumn<QString>("journalEntry");
    QTest::addColumn<QString>("assistantName");
    QTest::addColumn<QString>("moduleId"); // empty: no nudge
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("button");

    const QString cycleBody =
        u"Заполните дату начала и обычную длину цикла. Тогда Mirava сможет "
        u"показывать текущую фазу и давать более уместные бережные подсказки."_s;
    const QString emptyJournalBody =
        u"Одна короткая запись поможет заметить состояние и вернуться к нему позже без попытки "
        u"всё удержать в голове."_s;
    const QString filledJournalBody = u"В дневнике уже есть запись. Если состояние изменилось, её "
                                      u"можно дополнить — так день сохранится честнее."_s;
    QTest::newRow("cycle without settings wins over journal")
        << QStringList{u"companion"_s, u"cycle"_s, u"journal"_s} << false << QString() << u"Лея"_s
        << u"cycle"_s << u"Лея предлагает"_s << u"Давайте настроим цикл"_s << cycleBody
        << u"Заполнить цикл"_s;
    // Without an assistant's name the caption falls back to the general word "Ассистент".
    QTest::newRow("cycle set: journal, empty entry, unnamed assistant")
        << QStringList{u"companion"_s, u"cycle"_s, u"journal"_s} << true << QString() << QString()
        << u"journal"_s << u"Ассистент предлагает"_s << u"Сохраним важное из дня?"_s
        << emptyJournalBody << u"Открыть дневник"_s;
    QTest::newRow("journal with an entry")
        << QStringList{u"companion"_s, u"journal"_s} << false << u"Запись"_s << u"Лея"_s
        << u"journal"_s << u"Лея предлагает"_s << u"Сохраним важное из дня?"_s << filledJournalBody
        << u"Открыть дневник"_s;
    QTest::newRow("cycle set, no journal: no nudge")
        << QStringList{u"companion"_s, u"cycle"_s} << true << QString() << u"Лея"_s << QString()
        << QString() << QString() << QString() << QString();
    QTest::newRow("companion off: no nudge")
        << QStringList{u"cycle"_s, u"journal"_s} << false << QString() << u"Лея"_s << QString()
        << QString() << QString() << QString() << QString();
}

void TestTodayPage::nudgeRules() {
    QFETCH(QStringList, modules);
    QFETCH(bool, hasCycleSettings);
    QFETCH(QString, journalEntry);
    QFETCH(QString, assistantName);
    QFETCH(QString, moduleId);
    QFETCH(QString, caption);
    QFETCH(QString, title);
    QFETCH(QString, body);
    QFETCH(QString, button);
    Fixture f;
    TodayValues values = fullValues();
    values.enabledModules = QSet<QString>(modules.begin(), modules.end());
    values.hasCycleSettings = hasCycleSettings;
    values.journalEntry = journalEntry;
    values.assistantName = assistantName;
    f.page.setValues(values);
    f.show();

    AssistantNudgeCard* nudge = f.page.nudgeCard();
    // When no nudge is due only its absence is checked, since a hidden card's texts don't matter.
    QCOMPARE(nudge->isVisible(), !moduleId.isEmpty());
    if (moduleId.isEmpty())
        return;
    QCOMPARE(nudge->moduleId(), moduleId);
    QCOMPARE(nudge->caption()->text(), caption);
    QCOMPARE(nudge->title()->plainText(), title);
    QCOMPARE(nudge->body()->plainText(), body);
    QCOMPARE(nudge->button()->text(), button);
    QCOMPARE(nudge->button()->accessibleName(), button);
    QTest::mouseClick(nudge->button(), Qt::LeftButton);
    // Both counters are compared, so the press must reach the action of the proposed module and
    // leave the other alone.
    QCOMPARE(f.calls.openCycle, moduleId == u"cycle" ? 1 : 0);
    QCOMPARE(f.calls.editJournal, moduleId == u"journal" ? 1 : 0);
}

// One nudge card goes through three states on the same page: cycle, journal, hidden. The press
// after the change shows that the button's action follows the new proposal along with the texts.
void TestTodayPage::nudgeTurnsToJournalOnceCycleIsSet() {
    Fixture f;
    TodayValues values = fullValues();
    f.page.setValues(values);
    f.show();
    AssistantNudgeCard* nudge = f.page.nudgeCard();
    QCOMPARE(nudge->moduleId(), u"cycle"_s);

    values.hasCycleSettings = true;
    f.page.setValues(values);
    // The pointer comparison proves that the card was refilled and not replaced, and so that
    // `nudge` may still be used below.
    QCOMPARE(f.page.nudgeCard(), nudge);
    QCOMPARE(nudge->moduleId(), u"journal"_s);
    QCOMPARE(nudge->title()->plainText(), u"Сохраним важное из дня?"_s);
    QTest::mouseClick(nudge->button(), Qt::LeftButton);
    QCOMPARE(f.calls.editJournal, 1);
    QCOMPARE(f.calls.openCycle, 0);

    // The cycle is set and the journal is now off, so neither proposal is left and the card hides.
    values.enabledModules.remove(u"journal"_s);
    f.page.setValues(values);
    QVERIFY(!nudge->isVisible());
}

// Only the exact "fresh" status and an empty one hide the strip. Any other text shows it, as the
// last row proves with a single added space.
void TestTodayPage::statusStrip_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("strip");
    QTest::newRow("fresh") << QString::fromUtf16(forecast_status::fresh) << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("cached") << QString::fromUtf16(forecast_status::cached) << true;
    QTest::newRow("composed") << QString::fromUtf16(forecast_status::composed) << true;
    QTest::newRow("fresh with a trailing space")
        << QString::fromUtf16(forecast_status::fresh) + u" "_s << true;
}

void TestTodayPage::statusStrip() {
    QFETCH(QString, status);
    QFETCH(bool, strip);
    Fixture f;
    TodayValues values = fullValues();
    values.forecastStatus = status;
    f.page.setValues(values);
    f.show();
    ForecastStatus* statusStrip = f.page.forecastCard()->status();
    QCOMPARE(f.page.forecastCard()->showsStatus(), strip);
    QCOMPARE(statusStrip->isVisible(), strip);
    if (!strip)
        return;
    QCOMPARE(statusStrip->message(), status);
    QCOMPARE(statusStrip->shownText(), status);
    QCOMPARE(statusStrip->toolTip(), u"Обновить"_s);
    // Named by what it says; the tool tip says what a press does.
    QCOMPARE(statusStrip->accessibleName(), status);
    QTest::mouseClick(statusStrip, Qt::LeftButton);
    QCOMPARE(f.calls.refreshForecast, 1);

    // A forecast that has become fresh hides the same strip again, without a new page.
    values.forecastStatus = QString::fromUtf16(forecast_status::fresh);
    f.page.setValues(values);
    QVERIFY(!statusStrip->isVisible());
}

void TestTodayPage::loadingShowsInTheStrip_data() {
    QTest::addColumn<QString>("status");
    QTest::newRow("fresh forecast shown") << QString::fromUtf16(forecast_status::fresh);
    QTest::newRow("composed forecast shown") << QString::fromUtf16(forecast_status::composed);
    QTest::newRow("placeholder shown") << QString();
}

// While a fetch runs the strip says so with a spinner, whatever the shown
// forecast's status; a press still refreshes, and the strip returns to the
// status once the fetch has ended.
void TestTodayPage::loadingShowsInTheStrip() {
    QFETCH(QString, status);
    Fixture f;
    TodayValues values = fullValues();
    values.forecastStatus = status;
    // Loading is a separate flag from the forecastRefreshing used in stripShowsARunningRefresh():
    // here a press still calls the action, while there it is swallowed. The two also have separate
    // tests for the text they show.
    values.forecastLoading = true;
    f.page.setValues(values);
    f.show();
    ForecastStatus* strip = f.page.forecastCard()->status();
    QVERIFY(strip->isVisible());
    QVERIFY(strip->isLoading());
    QCOMPARE(strip->shownText(), u"Загружаем прогноз…"_s);
    const auto* spinner = strip->findChild<QWidget*>(u"forecastRefreshSpinner"_s);
    QVERIFY(spinner && spinner->isVisible());
    QCOMPARE(spinner->accessibleName(), u"Загрузка"_s);
    QTest::mouseClick(strip, Qt::LeftButton);
    QCOMPARE(f.calls.refreshForecast, 1);

    values.forecastLoading = false;
    f.page.setValues(values);
    QVERIFY(!strip->isLoading());
    // The expected visibility comes from the same rule function for each row: the composed status
    // keeps the strip on screen, the fresh and the empty one hide it.
    QCOMPARE(strip->isVisible(), showsForecastStatus(status));
    if (strip->isVisible())
        QCOMPARE(strip->shownText(), status);
}

// The casts in the rows are needed because Qt Test checks each value's type against its column,
// and a plain int literal doesn't match qint64. Zero is a value like the others and reads "0%",
// not blank.
void TestTodayPage::energyReadsPercent_data() {
    QTest::addColumn<qint64>("energy");
    QTest::addColumn<QString>("shown");
    QTest::newRow("record default") << qint64(0) << u"0%"_s;
    QTest::newRow("typical") << qint64(72) << u"72%"_s;
    QTest::newRow("full") << qint64(100) << u"100%"_s;
}

void TestTodayPage::energyReadsPercent() {
    QFETCH(qint64, energy);
    QFETCH(QString, shown);
    Fixture f;
    TodayValues values = fullValues();
    values.forecast->energy = energy;
    f.page.setValues(values);
    QCOMPARE(f.page.forecastCard()->energyBadge()->valueText(), shown);
}

void TestTodayPage::placeholderForecastWithoutForecast() {
    Fixture f;
    TodayValues values = fullValues();
    values.forecast.reset();
    values.forecastStatus.clear();
    f.page.setValues(values);
    f.show();
    ForecastCard* card = f.page.forecastCard();
    QCOMPARE(card->signButton()->text(), u"Весы"_s);
    QCOMPARE(card->signButton()->symbol(), u"♎"_s);
    QCOMPARE(card->energyBadge()->valueText(), u"72%"_s);
    QVERIFY(!card->status()->isVisible());
    QCOMPARE(f.page.tarotCard()->title()->plainText(), u"Императрица"_s);
    QCOMPARE(f.page.tarotCard()->artwork()->picturePath(), u"assets/mirava/tarot/empress.webp"_s);
    QCOMPARE(f.page.lunarCard()->phase()->plainText(), u"Растущая Луна"_s);
    // The 7th of the month: number (7 mod 9) + 1.
    QCOMPARE(f.page.dayCards()->number()->text(), u"8"_s);
    QCOMPARE(f.page.header()->greeting(), u"Доброе утро, Анна"_s);
    QCOMPARE(f.page.header()->date(), u"Суббота, 7 марта"_s);
}

void TestTodayPage::forecastFieldsReachTheirCards() {
    Fixture f;
    TodayValues values = fullValues();
    values.forecast->lunarPhase.clear();
    values.forecast->color = u"Фиолетовый"_s;
    f.page.setValues(values);
    f.show();

    ForecastCard* forecast = f.page.forecastCard();
    QCOMPARE(forecast->signButton()->text(), u"Скорпион"_s);
    QCOMPARE(forecast->signButton()->accessibleName(), u"Скорпион"_s);
    QCOMPARE(forecast->overview()->plainText(), u"День для точных решений."_s);
    // Label and text are joined into one string for each detail, so a single comparison covers
    // their number, their order and which text stands under which label.
    QStringList details;
    for (const AstroDetail* detail : forecast->details())
        details.append(detail->label() + u": "_s + detail->text());
    QCOMPARE(details, (QStringList{u"ДЕЛА: Закройте одну задачу."_s, u"ДЕНЬГИ: Сверьте расходы."_s,
                                   u"ОТНОШЕНИЯ: Говорите прямо."_s, u"СОВЕТ ДНЯ: Оставьте паузу."_s,
                                   u"ПОЧЕМУ ТАКАЯ ЭНЕРГИЯ: Ровный ритм."_s}));

    QCOMPARE(f.page.moodCard()->title()->plainText(), u"Тихая уверенность"_s);
    QCOMPARE(f.page.moodCard()->detail()->plainText(), u"Без спешки."_s);

    TarotCard* tarot = f.page.tarotCard();
    QCOMPARE(tarot->title()->plainText(), u"Колесо Фортуны"_s);
    QCOMPARE(tarot->meaning()->plainText(), u"Перемены на пользу."_s);
    QStringList tarotDetails;
    for (const AstroDetail* detail : tarot->details())
        tarotDetails.append(detail->label() + u": "_s + detail->text());
    QCOMPARE(tarotDetails,
             (QStringList{u"ФОКУС КАРТЫ: ясность"_s, u"ЧТО СДЕЛАТЬ: Запишите решение."_s,
                          u"ВОПРОС К СЕБЕ: Что важно?"_s}));
    // The artwork spans the card's inner width at 1.5 times its height.
    const QRect inner = tarot->child()->geometry();
    // The height is derived from the inner width: a width of 300 gives 450, and an odd 301 gives
    // 451.5, which qRound() takes to 452.
    QCOMPARE(tarot->artwork()->width(), inner.width());
    QCOMPARE(tarot->artwork()->height(), qRound(inner.width() * 1.5));

    DayCards* day = f.page.dayCards();
    // The dot's colour is looked up from the colour's name, so the name and the dot are checked
    // together.
    QCOMPARE(day->colorDot()->color(), QColor::fromRgba(0xFF79638F));
    QCOMPARE(day->colorName()->text(), u"Фиолетовый"_s);
    QCOMPARE(day->colorMeaning()->text(), u"Глубина и спокойствие."_s);
    QCOMPARE(day->number()->text(), u"7"_s);
    QCOMPARE(day->numberMeaning()->text(), u"Число размышления."_s);
    // Two boxes of equal width, 10 apart, spanning the column.
    const QRect left = day->left()->boxRect().translated(day->left()->pos());
    const QRect right = day->right()->boxRect().translated(day->right()->pos());
    // One pixel of slack, because an odd remainder can't be halved: a column of 401 less the gap
    // of 10 leaves 391, or 195 and 196. The next check takes 1 off for QRect::right(), which is
    // the last column inside the box.
    QVERIFY(qAbs(left.width() - right.width()) <= 1);
    QVERIFY(qAbs(right.left() - left.right() - 1 - 10) <= 1);
    QCOMPARE(left.height(), right.height());

    QCOMPARE(f.page.lunarCard()->phase()->plainText(), u"Растущая Луна"_s);
    QCOMPARE(f.page.lunarCard()->guidance()->plainText(), u"Завершайте незакрытое."_s);
    QCOMPARE(f.page.affirmationCard()->affirmation()->plainText(), u"Я двигаюсь в своём темпе."_s);
}

// Checks three entries on one card in turn: many short lines, one long paragraph and a single
// word. The ten numbered lines show where the cut falls, since the last line shown must be the
// fourth one with an ellipsis.
void TestTodayPage::journalCutToFourLines() {
    Fixture f;
    TodayValues values = fullValues();
    QStringList lines;
    for (int i = 1; i <= 10; ++i)
        lines.append(u"Строка %1"_s.arg(i));
    values.journalEntry = lines.join(u'\n');
    f.page.setValues(values);
    f.show();
    JournalCard* journal = f.page.journalCard();
    ClampedText* entry = journal->entry();
    // The lines depend on the entry's width, so they are read only after the layout has given it a
    // real one.
    QTRY_VERIFY_WITH_TIMEOUT(entry->width() > 100, mirava::test::patienceMs);
    QCOMPARE(entry->shownLines().size(), JournalCard::maxLines);
    QVERIFY(entry->isElided());
    QCOMPARE(entry->shownLines().first(), u"Строка 1"_s);
    QVERIFY2(entry->shownLines().last().endsWith(u"…"_s), qPrintable(entry->shownLines().last()));
    QVERIFY(entry->shownLines().last().startsWith(u"Строка 4"_s));
    // The entry takes up exactly the four lines it shows, not the room its ten lines would need.
    QCOMPARE(entry->height(), 4 * QFontMetrics(entry->font()).lineSpacing());
    // The cut is only for the eye: a screen reader still gets the whole entry.
    QCOMPARE(entry->accessibleName(), values.journalEntry);
    QCOMPARE(journal->editButton()->text(), u"Изменить"_s);

    // A long paragraph is cut the same way, mid-line.
    values.journalEntry = QStringList(30, u"слово"_s).join(u' ');
    f.page.setValues(values);
    QTRY_COMPARE_WITH_TIMEOUT(entry->shownLines().size(), JournalCard::maxLines,
                              mirava::test::patienceMs);
    QVERIFY(entry->isElided());
    QVERIFY(entry->shownLines().last().endsWith(u"…"_s));
    // The width is measured with the ellipsis included, so adding it must not push the last line
    // over the edge.
    for (const QString& line : entry->shownLines())
        QVERIFY(QFontMetrics(entry->font()).horizontalAdvance(line) <= entry->width());

    // A short entry is shown whole.
    values.journalEntry = u"Коротко."_s;
    f.page.setValues(values);
    QCOMPARE(entry->shownLines(), QStringList{u"Коротко."_s});
    QVERIFY(!entry->isElided());
}

// An empty entry swaps both the text and the button's label for an invitation, while the button
// keeps the same action as for a written entry.
void TestTodayPage::journalEmptyInvites() {
    Fixture f;
    TodayValues values = fullValues();
    values.journalEntry.clear();
    f.page.setValues(values);
    f.show();
    JournalCard* journal = f.page.journalCard();
    QCOMPARE(journal->entry()->text(),
             u"Сохраните мысль, чувство или маленькое открытие этого дня."_s);
    QCOMPARE(journal->editButton()->text(), u"Добавить запись"_s);
    QTest::mouseClick(journal->editButton(), Qt::LeftButton);
    QCOMPARE(f.calls.editJournal, 1);
}

// The picture is found by the card's title. The rows show that outer spaces and capitals don't
// matter, that a title spelt with "е" in place of "ё" still matches, and that a title from the
// minor arcana gets the fool's picture.
void TestTodayPage::tarotPictureFollowsTitle_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("path");
    QTest::newRow("capitals and spaces")
        << u" Колесо Судьбы "_s << u"assets/mirava/tarot/wheel_of_fortune.webp"_s;
    QTest::newRow("е for ё") << u"Влюбленные"_s << u"assets/mirava/tarot/lovers.webp"_s;
    QTest::newRow("minor arcana") << u"Рыцарь кубков"_s << u"assets/mirava/tarot/fool.webp"_s;
}

void TestTodayPage::tarotPictureFollowsTitle() {
    QFETCH(QString, title);
    QFETCH(QString, path);
    Fixture f;
    TodayValues values = fullValues();
    // The test starts from a title that appears in none of the rows, so each row really changes
    // the picture.
    values.forecast->tarotTitle = u"Солнце"_s;
    f.page.setValues(values);
    f.show();
    TarotArtwork* artwork = f.page.tarotCard()->artwork();
    // The picture is decoded when it is painted.
    artwork->grab();
    QTRY_VERIFY_WITH_TIMEOUT(artwork->hasPicture(), mirava::test::patienceMs);

    // Created after the first picture has been shown, so its count covers the second picture only.
    QSignalSpy shown(artwork, &TarotArtwork::pictureShown);
    values.forecast->tarotTitle = title;
    f.page.setValues(values);
    QCOMPARE(artwork->picturePath(), path);
    // The old picture is dropped as soon as the title changes, so the new title never stands
    // beside the former card's picture. No event loop runs between setValues() and this check.
    QVERIFY(!artwork->hasPicture());
    artwork->grab();
    // The picture may be shown before control returns here (a cached or
    // quickly decoded picture), so the count is checked, not a new signal awaited.
    QTRY_VERIFY_WITH_TIMEOUT(shown.count() > 0, mirava::test::patienceMs);
    QVERIFY(artwork->hasPicture());
    // The picture covers the rounded area: its centre is painted, not the stand-in tint.
    const QImage image = artwork->grab().toImage();
    QVERIFY(image.pixelColor(image.rect().center()) != QColor::fromRgba(0xFFE8E0D9));
}

// Steps the slot through no look, a look and another look. Going from none to one puts a different
// kind of card in the slot; going from one look to the next keeps the card and changes only its
// contents. The list of reserve looks must hold at least three, as at() requires a valid index.
void TestTodayPage::lookSlotFollowsLook() {
    Fixture f;
    TodayValues values = fullValues();
    values.look.reset();
    f.page.setValues(values);
    f.show();
    QCOMPARE(f.page.lookCard()->objectName(), u"dailyLookUnavailableCard"_s);

    values.look = bundledReserveLooks().at(1);
    f.page.setValues(values);
    auto* card = qobject_cast<DailyLookCard*>(f.page.lookCard());
    QVERIFY(card);
    QCOMPARE(card->look(), bundledReserveLooks().at(1));
    QVERIFY(card->isVisible());

    values.look = bundledReserveLooks().at(2);
    f.page.setValues(values);
    QCOMPARE(f.page.lookCard(), card);
    QCOMPARE(card->look(), bundledReserveLooks().at(2));
}

void TestTodayPage::lookPictureFromTheService_data() {
    QTest::addColumn<bool>("serviceUp");
    QTest::addColumn<DailyLookImage::Source>("source");
    QTest::newRow("published picture") << true << DailyLookImage::Source::Published;
    QTest::newRow("service down: the reserve twin") << false << DailyLookImage::Source::Reserve;
}

// The page hands the look card its loader: a published look whose id has a
// reserve twin shows the published picture, or the twin's with the service down.
void TestTodayPage::lookPictureFromTheService() {
    QFETCH(bool, serviceUp);
    QFETCH(DailyLookImage::Source, source);
    // Held by pointer so that the row with the service down can destroy it before the page asks
    // for the picture.
    auto server = std::make_unique<LocalHttpsServer>();
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(QColor(20, 120, 60));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    server->route("GET", u"/looks/today.png"_s, CannedResponse{200, png, {}, {}});
    // The configuration and the address are read while the server still exists. With the service
    // down, the page therefore asks for the same address as in the other row, but nobody answers.
    const ServiceConfig config = server->serviceConfig();
    // Only the picture's address is changed. The look keeps the id of a bundled one, which is how
    // its reserve twin can be found when the download fails.
    DailyLook look = bundledReserveLooks().first();
    look.imageUrl = server->origin() + u"/looks/today.png"_s;
    if (!serviceUp)
        server.reset();

    Fixture f([config](QUrl url) { return fetchDailyLookPicture(config, std::move(url)); });
    TodayValues values = fullValues();
    values.look = look;
    f.page.setValues(values);
    f.show();
    auto* card = qobject_cast<DailyLookCard*>(f.page.lookCard());
    QVERIFY(card);
    // Waits only for loading to end, whatever the result. A wrong final source then fails the
    // comparison below with both values shown, not as a timeout.
    QTRY_VERIFY_WITH_TIMEOUT(card->image()->source() != DailyLookImage::Source::Loading,
                             mirava::test::patienceMs);
    QCOMPARE(card->image()->source(), source);
}

// These presses are sent straight to the widgets, so the buttons needn't be scrolled into view.
// The zero counts at the end show that no press reached an action it wasn't meant for.
void TestTodayPage::buttonsCallTheirActions() {
    Fixture f;
    f.page.setValues(fullValues());
    f.show();
    QTest::mouseClick(f.page.forecastCard()->signButton(), Qt::LeftButton);
    QCOMPARE(f.calls.chooseSign, 1);
    QToolButton* share = f.page.affirmationCard()->shareButton();
    QCOMPARE(share->toolTip(), u"Поделиться"_s);
    QTest::mouseClick(share, Qt::LeftButton);
    QCOMPARE(f.calls.share, 1);
    QTest::mouseClick(f.page.journalCard()->editButton(), Qt::LeftButton);
    QCOMPARE(f.calls.editJournal, 1);
    QCOMPARE(f.calls.refreshForecast, 0);
    QCOMPARE(f.calls.openCycle, 0);
}

void TestTodayPage::everyButtonHasAName() {
    Fixture f;
    TodayValues values = fullValues();
    // This status brings up the strip, so its refresh control is on the page while the buttons are
    // checked.
    values.forecastStatus = QString::fromUtf16(forecast_status::cached);
    f.page.setValues(values);
    f.show();
    int buttons = 0;
    for (QAbstractButton* button : f.page.findChildren<QAbstractButton*>()) {
        if (!button->isVisible())
            continue;
        ++buttons;
        QVERIFY2(!button->accessibleName().isEmpty(), qPrintable(button->objectName()));
        // The flag test accepts any policy that includes the Tab key: StrongFocus contains the
        // TabFocus bit, while ClickFocus alone doesn't and would fail.
        QVERIFY(button->focusPolicy() & Qt::TabFocus);
    }
    // Keeps the test from passing because the loop found too few buttons to check.
    QVERIFY(buttons >= 5);
}

// Scrolling repaints plain widgets: nothing on the page carries a graphics
// effect that would be recomputed every frame.
void TestTodayPage::noGraphicsEffects() {
    Fixture f;
    f.page.setValues(fullValues());
    f.show();
    // Hidden widgets are checked too, since a later setValues() can show them.
    for (const QWidget* widget : f.page.findChildren<QWidget*>())
        QVERIFY2(!widget->graphicsEffect(), widget->metaObject()->className());
}

void TestTodayPage::cardsReadInOrder() {
    Fixture f;
    TodayValues values = fullValues();
    values.forecastStatus = QString::fromUtf16(forecast_status::cached);
    f.page.setValues(values);
    f.show();
    // A reference into `values`, which must stay alive and keep its forecast until the last check.
    const NetvaneDailyHoroscope& fc = *values.forecast;
    QVERIFY(readsInOrder(readingOrder(f.page.header()),
                         {u"Доброе утро, Анна"_s, u"Суббота, 7 марта"_s}));
    const QStringList forecast = readingOrder(f.page.forecastCard());
    QVERIFY2(readsInOrder(forecast,
                          {u"АСТРОЛОГИЧЕСКИЙ ПРОГНОЗ"_s, fc.signTitle, u"64%"_s, u"ЭНЕРГИЯ"_s,
                           fc.overview, u"ДЕЛА"_s, fc.work, u"ДЕНЬГИ"_s, fc.money, u"ОТНОШЕНИЯ"_s,
                           fc.love, u"СОВЕТ ДНЯ"_s, fc.advice, u"ПОЧЕМУ ТАКАЯ ЭНЕРГИЯ"_s,
                           fc.energyReason, QString::fromUtf16(forecast_status::cached)}),
             qPrintable(forecast.join(u" | "_s)));
    // The title is listed twice on purpose: readsInOrder() moves past each match, so two separate
    // names on the card must carry it before the meaning is read.
    QVERIFY(readsInOrder(readingOrder(f.page.tarotCard()),
                         {u"КАРТА ТАРО НА СЕГОДНЯ"_s, fc.tarotTitle, fc.tarotTitle, fc.tarotMeaning,
                          u"ФОКУС КАРТЫ"_s, fc.tarotFocus, u"ЧТО СДЕЛАТЬ"_s, fc.tarotAction,
                          u"ВОПРОС К СЕБЕ"_s, fc.tarotQuestion}));
    QVERIFY(
        readsInOrder(readingOrder(f.page.dayCards()), {u"ЦВЕТ ДНЯ"_s, fc.color, fc.colorMeaning,
                                                       u"ЧИСЛО ДНЯ"_s, u"7"_s, fc.numberMeaning}));
    QVERIFY(readsInOrder(readingOrder(f.page.moodCard()),
                         {u"НАСТРОЕНИЕ ДНЯ"_s, fc.moodTitle, fc.moodDetail}));
    QVERIFY(readsInOrder(readingOrder(f.page.lunarCard()),
                         {u"ЛУННЫЙ РИТМ"_s, fc.lunarPhase, fc.lunarGuidance}));
    // The share button is read between the heading and the affirmation itself.
    QVERIFY(readsInOrder(readingOrder(f.page.affirmationCard()),
                         {u"АФФИРМАЦИЯ ДНЯ"_s, u"Поделиться"_s, fc.affirmation}));
    QVERIFY(readsInOrder(readingOrder(f.page.journalCard()),
                         {u"ЛИЧНЫЙ ДНЕВНИК"_s, values.journalEntry, u"Изменить"_s}));
    QVERIFY(readsInOrder(readingOrder(f.page.nudgeCard()),
                         {u"Лея предлагает"_s, u"Давайте настроим цикл"_s, u"Заполнить цикл"_s}));
}

void TestTodayPage::setValuesKeepsWidgetsAndScroll() {
    Fixture f;
    TodayValues values = fullValues();
    f.page.setValues(values);
    f.show(480, 700);
    QScrollBar* bar = f.page.page()->verticalScrollBar();
    // Waits for a long scroll range, not just any, so that the halfway point lies well down the
    // page and a jump to the top can't be mistaken for a kept position.
    QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 800, mirava::test::patienceMs);
    bar->setValue(bar->maximum() / 2);
    const int scrolled = bar->value();

    const QList<QWidget*> before = f.page.shownItems();
    const QList<AstroDetail*> details = f.page.forecastCard()->details();
    QWidget* look = f.page.lookCard();

    // Texts in several cards change at once, as when a new day's forecast arrives, while the
    // modules stay as they were.
    NetvaneDailyHoroscope next = *values.forecast;
    next.overview = u"Новый день, новый прогноз."_s;
    next.work = u"Другая задача."_s;
    next.energy = 81;
    next.tarotTitle = u"Звезда"_s;
    values.forecast = next;
    values.journalEntry = u"Другая запись."_s;
    f.page.setValues(values);
    // Gives delayed layout and scrolling time to happen. Checked at once, the scroll position
    // could still look right just before a late jump.
    QTest::qWait(50);

    // Lists of pointers are compared, so the items must be the same widgets in the same order, not
    // merely equal ones.
    QCOMPARE(f.page.shownItems(), before);
    QCOMPARE(f.page.forecastCard()->details(), details);
    QCOMPARE(f.page.lookCard(), look);
    QCOMPARE(f.page.forecastCard()->overview()->plainText(), next.overview);
    QCOMPARE(details.first()->text(), u"Другая задача."_s);
    QCOMPARE(f.page.forecastCard()->energyBadge()->valueText(), u"81%"_s);
    QCOMPARE(f.page.journalCard()->entry()->text(), u"Другая запись."_s);
    QCOMPARE(bar->value(), scrolled);

    // A module switched off and on again brings back the same card.
    MoodCard* mood = f.page.moodCard();
    values.enabledModules.remove(u"mood"_s);
    f.page.setValues(values);
    QVERIFY(!mood->isVisible());
    values.enabledModules.insert(u"mood"_s);
    f.page.setValues(values);
    QCOMPARE(f.page.moodCard(), mood);
    QVERIFY(mood->isVisible());
    QCOMPARE(f.page.shownItems(), before);
}

void TestTodayPage::scrollsByKeyboard() {
    Fixture f;
    f.page.setValues(fullValues());
    f.show(480, 600);
    QScrollBar* bar = f.page.page()->verticalScrollBar();
    QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 0, mirava::test::patienceMs);
    // Focus given to the page must pass on to its scrolling area, or the keys below would scroll
    // nothing.
    f.page.setFocus();
    QVERIFY(f.page.page()->hasFocus());
    QTest::keyClick(f.page.page(), Qt::Key_PageDown);
    QVERIFY(bar->value() > 0);
    QTest::keyClick(f.page.page(), Qt::Key_End);
    QCOMPARE(bar->value(), bar->maximum());
    QTest::keyClick(f.page.page(), Qt::Key_Home);
    QCOMPARE(bar->value(), 0);

    // Tabbing to a control far down the page scrolls it into view.
    QToolButton* share = f.page.affirmationCard()->shareButton();
    // Each press goes to the widget that has the focus at that moment. The limit of 40 ends the
    // loop if the Tab order never reaches the button, and the next check then fails.
    for (int presses = 0; presses < 40 && !share->hasFocus(); ++presses)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(share->hasFocus());
    // The button's rectangle is moved into the viewport's coordinates and must lie wholly inside,
    // so a button only partly scrolled into view fails.
    const QRect shown(share->mapTo(f.page.page()->viewport(), QPoint(0, 0)), share->size());
    QVERIFY(f.page.page()->viewport()->rect().contains(shown));
    QTest::keyClick(share, Qt::Key_Space);
    QCOMPARE(f.calls.share, 1);
}

void TestTodayPage::readableAtNarrowAndWideWidths_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("narrowest") << 360;
    QTest::newRow("default") << 480;
    QTest::newRow("wide") << 1280;
}

void TestTodayPage::readableAtNarrowAndWideWidths() {
    QFETCH(int, width);
    Fixture f;
    TodayValues values = fullValues();
    // A long colour name and a very long word put the two narrow day cards under the most strain
    // at the smallest width.
    values.forecast->color = u"Серебристо-жемчужный"_s;
    values.forecast->numberMeaning = u"Сверхпроницательность и внимательность."_s;
    f.page.setValues(values);
    f.show(width, 900);
    // The column is the viewport less the margins, at most 840 wide.
    const auto column = [&f] {
        // Worked out anew on each call, because the viewport can change, for instance when a
        // scroll bar takes some of its width, while the comparison below is being retried.
        return qMin(Page::maxColumnWidth, f.page.page()->viewport()->width() - 2 * Page::margin);
    };
    QTRY_COMPARE_WITH_TIMEOUT(boxOf(f.page.forecastCard()).width(), column(),
                              mirava::test::patienceMs);
    for (QWidget* item : f.page.shownItems())
        QCOMPARE(boxOf(item).width(), column());
    // Every shown text lies inside the box of its card.
    for (QWidget* item : f.page.shownItems()) {
        const QRect box = boxOf(item);
        for (QLabel* label : item->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            // Mapped to the parent of the item because boxOf() gives the box in those coordinates.
            const QRect shown(label->mapTo(item->parentWidget(), QPoint(0, 0)), label->size());
            QVERIFY2(box.contains(shown), qPrintable(label->text()));
            // A label that doesn't wrap would be clipped if it were narrower than its size hint; a
            // wrapping one may be narrower and grow taller.
            if (!label->wordWrap())
                QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
        }
        for (ClampedText* text : item->findChildren<ClampedText*>()) {
            if (!text->isVisible())
                continue;
            // A height that fits the present width means no line is cut off and no blank room is
            // left under the text.
            QCOMPARE(text->height(), text->heightForWidth(text->width()));
            for (const QString& line : text->shownLines())
                QVERIFY2(QFontMetrics(text->font()).horizontalAdvance(line) <= text->width(),
                         qPrintable(line));
        }
    }
    // The colour's name shrinks to its space instead of wrapping.
    FittedText* colorName = f.page.dayCards()->colorName();
    // The width at the full font size decides which case applies. The drawn text must fit in
    // either case, with a pixel allowed for rounding, but a smaller font is demanded only where
    // the full size is too wide.
    const int natural = QFontMetrics(colorName->font()).horizontalAdvance(colorName->text());
    QVERIFY(QFontMetrics(colorName->shownFont()).horizontalAdvance(colorName->text()) <=
            colorName->width() + 1);
    if (natural > colorName->width())
        QVERIFY(colorName->shownFont().pixelSize() < colorName->font().pixelSize());
}

void TestTodayPage::numberMeaningKeepsItsWordsWhole_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("narrowest") << 360;
    QTest::newRow("default") << 480;
    QTest::newRow("wide") << 1280;
}

// A meaning whose longest word fits the card goes under the number when it
// can't stand beside it, so no word is broken.
void TestTodayPage::numberMeaningKeepsItsWordsWhole() {
    QFETCH(int, width);
    Fixture f;
    TodayValues values = fullValues();
    values.forecast->numberMeaning =
        u"Используйте число как символический акцент, а не как предсказание."_s;
    f.page.setValues(values);
    f.show(width, 900);
    const DayCards* cards = f.page.dayCards();
    const ClampedText* meaning = cards->numberMeaning();
    QTRY_VERIFY_WITH_TIMEOUT(meaning->width() > 0, mirava::test::patienceMs);
    // Joining the lines with spaces must give the whole text back. A word broken across two lines
    // would gain a space inside it, and a cut text would lack its end. The expected text goes
    // through the same binding of one-letter words, since the shown text holds "а" tied to its
    // next word.
    QCOMPARE(meaning->shownLines().join(u' '),
             withOneLetterWordsBound(values.forecast->numberMeaning));
    const QRect number = cards->number()->geometry();
    const QRect text = meaning->geometry();
    // Either the text starts to the right of the number or it starts below it; both are allowed,
    // and an overlap is not.
    QVERIFY(text.left() > number.right() || text.top() > number.bottom());
}

void TestTodayPage::wholeStripRefreshes_data() {
    QTest::addColumn<QString>("where");
    QTest::newRow("on the status line's words") << u"text"_s;
    QTest::newRow("on the refresh icon") << u"icon"_s;
    QTest::newRow("on the strip's left padding") << u"edge"_s;
}

// The whole status line is the refresh button, not only its icon.
void TestTodayPage::wholeStripRefreshes() {
    QFETCH(QString, where);
    Fixture f;
    TodayValues values = fullValues();
    values.forecastStatus = QString::fromUtf16(forecast_status::composed);
    f.page.setValues(values);
    f.show();
    ForecastStatus* strip = f.page.forecastCard()->status();
    // The click below goes to a point in the window, so the strip has to be inside the viewport; a
    // strip further down the page would be missed.
    f.page.page()->ensureWidgetVisible(strip);
    QTRY_VERIFY_WITH_TIMEOUT(strip->isVisible() && strip->width() > 100, mirava::test::patienceMs);
    QPoint at;
    if (where == u"text") {
        auto* text = strip->findChild<BodyText*>();
        QVERIFY(text);
        at = text->geometry().center();
    } else if (where == u"icon") {
        auto* icon = strip->findChild<QLabel*>(u"forecastRefreshIcon"_s);
        QVERIFY(icon);
        at = icon->geometry().center();
    } else {
        // Four pixels from the left edge at mid height, in the strip's padding and so on none of
        // its parts.
        at = QPoint(4, strip->height() / 2);
    }
    // Through the window, as a real click: the window finds the control under
    // the pointer, and the strip's parts must leave the press to the strip.
    QWindow* window = f.page.window()->windowHandle();
    QVERIFY(window);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, strip->mapTo(f.page.window(), at));
    QCOMPARE(f.calls.refreshForecast, 1);
}

// Covers a running refresh and then its failure. While it runs, the working text replaces the
// cached status and the spinner replaces the icon; the status itself is never changed, so the old
// line returns when the flag is cleared.
void TestTodayPage::stripShowsARunningRefresh() {
    Fixture f;
    TodayValues values = fullValues();
    values.forecastStatus = QString::fromUtf16(forecast_status::cached);
    values.forecastRefreshing = true;
    f.page.setValues(values);
    f.show();
    ForecastStatus* strip = f.page.forecastCard()->status();
    QVERIFY(strip->isVisible());
    QCOMPARE(strip->shownText(), QString::fromUtf16(ForecastStatus::workingText));
    // shownText() is what the strip reports and the BodyText is what it draws; both must have
    // changed.
    QCOMPARE(strip->findChild<BodyText*>()->plainText(),
             QString::fromUtf16(ForecastStatus::workingText));
    QVERIFY(strip->findChild<QWidget*>(u"forecastRefreshSpinner"_s)->isVisible());
    QVERIFY(!strip->findChild<QWidget*>(u"forecastRefreshIcon"_s)->isVisible());
    // A press while it runs starts no second refresh.
    QTest::mouseClick(strip, Qt::LeftButton);
    QCOMPARE(f.calls.refreshForecast, 0);

    // It failed again: the strip is back with its line and icon.
    values.forecastRefreshing = false;
    f.page.setValues(values);
    QCOMPARE(strip->shownText(), QString::fromUtf16(forecast_status::cached));
    QVERIFY(!strip->findChild<QWidget*>(u"forecastRefreshSpinner"_s)->isVisible());
    QVERIFY(strip->findChild<QWidget*>(u"forecastRefreshIcon"_s)->isVisible());
    QTest::mouseClick(strip, Qt::LeftButton);
    QCOMPARE(f.calls.refreshForecast, 1);
}

void TestTodayPage::scrollKeptAcrossRefresh_data() {
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("stripStays");
    QTest::newRow("a fresh forecast: the strip goes")
        << QString::fromUtf16(forecast_status::fresh) << false;
    QTest::newRow("failed again: the strip stays")
        << QString::fromUtf16(forecast_status::composed) << true;
}

// Pressing the strip gives it the focus; the refresh that follows must leave
// the page where the user was, even when it hides the focused strip.
void TestTodayPage::scrollKeptAcrossRefresh() {
    QFETCH(QString, after);
    QFETCH(bool, stripStays);
    Fixture f;
    TodayValues values = fullValues();
    values.forecastStatus = QString::fromUtf16(forecast_status::composed);
    f.page.setValues(values);
    f.show(480, 700);
    // A widget has the keyboard focus only in an active window, and the checks on focus below rely
    // on that.
    QVERIFY(QTest::qWaitForWindowActive(&f.page));
    QScrollBar* bar = f.page.page()->verticalScrollBar();
    QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 800, mirava::test::patienceMs);
    ForecastStatus* strip = f.page.forecastCard()->status();
    // Asks for 200 pixels of room above and below, so the strip isn't pressed against the
    // viewport's edge when it takes the focus.
    f.page.page()->ensureWidgetVisible(strip, 0, 200);
    const int scrolled = bar->value();
    // At the very top, a page that jumped back to 0 would look as if it had kept its place.
    QVERIFY(scrolled > 0);
    QTest::mouseClick(strip, Qt::LeftButton);
    QCOMPARE(f.calls.refreshForecast, 1);
    QVERIFY(strip->hasFocus());

    // The refresh arrives as two updates, started and ended, and the position must survive each of
    // them.
    values.forecastRefreshing = true;
    f.page.setValues(values);
    QCOMPARE(bar->value(), scrolled);
    values.forecastRefreshing = false;
    values.forecastStatus = after;
    f.page.setValues(values);
    // Lets queued layout and focus changes run, since a scroll caused by them would come only now.
    QCoreApplication::processEvents();

    QCOMPARE(strip->isVisible(), stripStays);
    QCOMPARE(bar->value(), scrolled);
    // Hiding the focused strip makes Qt move the focus on. It must land on some visible widget, so
    // the keyboard still works, and it may be the strip only in the row where the strip stays.
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused && focused->isVisible());
    QCOMPARE(focused == strip, stripStays);
}

void TestTodayPage::emptyDayHintOpensTheProfile() {
    Fixture f;
    TodayValues values = fullValues();
    // Neither module brings a card: career has none, and the companion has no cycle or journal
    // module to make a proposal about.
    values.enabledModules = {u"companion"_s, u"career"_s};
    f.page.setValues(values);
    f.show();
    EmptyDayHint* hint = f.page.emptyDayHint();
    QVERIFY(hint->isVisible());
    QCOMPARE(hint->title()->plainText(), QString::fromUtf16(EmptyDayHint::titleText));
    QCOMPARE(hint->body()->plainText(), QString::fromUtf16(EmptyDayHint::bodyText));
    QCOMPARE(hint->button()->text(), u"Открыть профиль"_s);
    QCOMPARE(hint->button()->accessibleName(), u"Открыть профиль"_s);
    QTest::mouseClick(hint->button(), Qt::LeftButton);
    QCOMPARE(f.calls.openProfile, 1);

    // A block switched on in the profile takes the hint's place.
    values.enabledModules.insert(u"mood"_s);
    f.page.setValues(values);
    QVERIFY(!hint->isVisible());
    QVERIFY(f.page.moodCard()->isVisible());
}

// The widths range from the narrowest window to one much wider than the column, because the breaks
// fall between different words at each.
void TestTodayPage::noLineEndsWithAOneLetterWord_data() {
    QTest::addColumn<int>("width");
    for (const int width : {360, 400, 480, 620, 1280})
        QTest::addRow("%d wide", width) << width;
}

// Headings, card texts and the short texts of the day's cards, all filled
// from the forecast, carry a one-letter word over with the word after it.
void TestTodayPage::noLineEndsWithAOneLetterWord() {
    QFETCH(int, width);
    Fixture f;
    TodayValues values = fullValues();
    const QString text = textFullOfOneLetterWords();
    values.forecast->overview = text;
    values.forecast->work = text;
    values.forecast->moodTitle = text;
    values.forecast->colorMeaning = text;
    f.page.setValues(values);
    f.show(width, 900);
    QTRY_VERIFY_WITH_TIMEOUT(f.page.dayCards()->colorMeaning()->width() > 0,
                             mirava::test::patienceMs);

    // The second label is looked up inside the first detail and may come back null, which the loop
    // checks before using it. These labels are laid out again by labelLines(); the colour's
    // meaning below reports its own lines.
    const QList<const QLabel*> labels{
        f.page.forecastCard()->overview(),
        f.page.forecastCard()->details().first()->findChild<BodyText*>(),
        f.page.moodCard()->title()};
    for (const QLabel* label : labels) {
        QVERIFY(label);
        const QStringList lines = labelLines(label);
        // A text on a single line has no break to check, so each must wrap for the test to mean
        // anything.
        QVERIFY2(lines.size() > 1, qPrintable(label->objectName()));
        for (const QString& line : lines)
            QVERIFY2(!endsWithOneLetterWord(line), qPrintable(line));
    }
    const QStringList shown = f.page.dayCards()->colorMeaning()->shownLines();
    QVERIFY(shown.size() > 1);
    for (const QString& line : shown)
        QVERIFY2(!endsWithOneLetterWord(line), qPrintable(line));
}

QTEST_MAIN(TestTodayPage)
#include "tst_today_page.moc"
