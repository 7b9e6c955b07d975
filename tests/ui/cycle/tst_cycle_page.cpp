/*
 * Exercises the cycle page from the first invitation to the coloured month calendar, by clicking
 * its widgets and reading them back. A Screen puts one page in a plain window with a fake clock
 * and a save action chosen by the test, so "today" and the outcome of saving are fixed; one test
 * saves through a real shell state and settings file instead. Sheets, snackbars and layouts settle
 * in the event loop, so their results are polled, while colours, rings and texts are then compared
 * directly. Colour helpers turn translucent fills into opaque ones before contrast is measured.
 */
#include "cycle/cycle_shell_actions.h"
#include "cycle/cycle_texts.h"
#include "kit/bottom_sheet.h"
#include "kit/date_picker.h"
#include "kit/editorial.h"
#include "kit/outlined_drop_down.h"
#include "kit/page.h"
#include "kit/snackbar.h"
#include "platform/settings_store.h"
#include "screens/cycle/cycle_calendar.h"
#include "screens/cycle/cycle_day_cell.h"
#include "screens/cycle/cycle_hero.h"
#include "screens/cycle/cycle_legend.h"
#include "screens/cycle/cycle_month_card.h"
#include "screens/cycle/cycle_page.h"
#include "screens/cycle/cycle_progress_bar.h"
#include "screens/cycle/cycle_setup_sheet.h"
#include "shell/mirava_modules.h"
#include "shell/mirava_shell_state.h"
#include "support/fake_clock.h"
#include "support/patience.h"
#include "support/screenshot_folder.h"
#include "support/temp_data_dir.h"
#include "theme/application_theme.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <stdexcept>

using namespace mirava;

namespace {

// Finishes at once without storing anything. For the page this is a successful save, so it goes on
// to show the new settings.
QCoro::Task<> keepNothing(CycleSettings) {
    co_return;
}

// There is no co_return or co_await here, so this is a plain function and not a coroutine: the
// exception leaves the call itself, before any Task exists to be awaited.
QCoro::Task<> failToStore(CycleSettings) {
    throw std::runtime_error("disk full");
}

// A window (480 × 900 unless told) holding one cycle page, as the shell
// shows it.
struct Screen {
    explicit Screen(QDateTime now, std::optional<CycleSettings> settings = std::nullopt,
                    CyclePageState::SaveAction onSave = keepNothing, QSize size = {480, 900})
        : clock(std::make_shared<FakeClock>(now)) {
        window.resize(size);
        page = new CyclePage(std::move(settings), clock, std::move(onSave), &window);
        // The window has no layout, so the page gets its size by hand. A test that resizes the
        // window later has to set the page's geometry again.
        page->setGeometry(window.rect());
        window.show();
    }

    // Null while no sheet exists, so tests wait for it before using it.
    CycleSetupSheet* sheet() const { return window.findChild<CycleSetupSheet*>(); }
    // Leaves out the blank cells around the month, so that index d - 1 is day d of the month
    // shown. July 2026 has 35 cells, of which 31 remain. The list has to be fetched again after
    // moving to another month.
    QList<CycleDayCell*> days() const {
        QList<CycleDayCell*> days;
        for (CycleDayCell* cell : page->monthCard()->calendar()->cells())
            if (!cell->isEmpty())
                days.append(cell);
        return days;
    }
    // The first label that matches decides: if it is hidden the answer is false, even if a later
    // match is visible. Accessible names count too, which covers labels whose text() differs from
    // what they say.
    bool showsText(const QString& text) const {
        for (const QLabel* label : page->findChildren<QLabel*>())
            if (label->text() == text || label->accessibleName() == text)
                return label->isVisible();
        return false;
    }

    // Members are destroyed in reverse order, so the window goes before the clock. The page is a
    // child of the window and is deleted with it; the raw pointer owns nothing.
    std::shared_ptr<FakeClock> clock;
    QWidget window;
    CyclePage* page;
};

// The usual "today" of these tests, a Wednesday. Expected day numbers and dates below are counted
// from it.
const QDateTime july15(QDate(2026, 7, 15), QTime(10, 30));

// `widget`'s rectangle in `card`'s coordinates.
QRect rectIn(const QWidget* card, const QWidget* widget) {
    // mapTo() needs `card` to be an ancestor of `widget`.
    return {widget->mapTo(card, QPoint(0, 0)), widget->size()};
}

// Undoes the gamma curve of each channel and adds them up by how bright the eye sees them: black
// gives 0, white 1. Alpha is ignored, so a translucent colour has to go through onWhite() first.
double relativeLuminance(const QColor& c) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The contrast ratio of two opaque colours, as accessibility guidelines define it.
double contrast(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // The lighter colour is always on top, so the order of the arguments does not matter. Equal
    // colours give 1, and black against white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `color` laid over white, as a cell is drawn on its card.
QColor onWhite(const QColor& color) {
    // Each channel is weighted by the alpha and the rest filled up with 255. The fertile fill
    // (167, 179, 164) at alpha 102, which is 0.4, becomes (220, 225, 219): for red, 167 × 0.4 +
    // 255 × 0.6 = 219.8.
    const auto mix = [&](int v) { return qRound(v * color.alphaF() + 255 * (1 - color.alphaF())); };
    return QColor(mix(color.red()), mix(color.green()), mix(color.blue()));
}

// Adds up the differences of the three channels and allows 6 in all, enough for rounding in
// blending. Being off by 2 in each channel passes; being off by 7 in one does not.
bool near(const QColor& a, const QColor& b) {
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) <= 6;
}

} // namespace

class TestCyclePage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        theme::applyApplicationTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    }

    // Runs after the test function has returned, so its Screen is already gone; the wait keeps the
    // event loop turning for whatever is left.
    void cleanup() {
        // Let sheets, dialogs and snackbars of the test finish closing.
        QTest::qWait(BottomSheet::riseMs + 50);
    }

    void firstUseShowsTheInvitation() {
        // No settings are given, which is what makes the page show the invitation and no hero.
        Screen screen(july15);
        QVERIFY(screen.page->addButton());
        QVERIFY(screen.page->addButton()->isVisible());
        QVERIFY(!screen.page->hero());
        QVERIFY(screen.showsText(u"Мой цикл"_qs));
        QVERIFY(screen.showsText(u"Понимайте свой ритм"_qs));
        QVERIFY(screen.showsText(u"Данные хранятся только на вашем устройстве"_qs));
        QVERIFY(screen.showsText(
            u"Mirava даёт ориентировочный прогноз и не заменяет консультацию врача."_qs));
    }

    // The whole first-use road against a real shell and settings file.
    void firstSaveStoresAndShowsDayOne() {
        // Declared first so that the folder outlives the shell state, which works on the file
        // inside it.
        const TempDataDir dir;
        ShellDependencies dependencies;
        const QString file = dir.settingsFilePath();
        dependencies.openSettings = [file] { return SettingsStore::open(file); };
        MiravaShellState shell(std::move(dependencies));
        // The second argument is passed by hand, not read from the shell: false here, before
        // anything is saved, and true at the end of the test.
        QCOMPARE(miravaAssistantNudgeModuleId(shell.fields().enabledModules, false),
                 std::optional<QString>(u"cycle"_qs));
        // The save action holds a guarded pointer, which turns null if the shell state is
        // destroyed, and so never owns it.
        const QPointer<MiravaShellState> shellPointer(&shell);
        Screen screen(july15, shell.fields().cycleSettings,
                      [shellPointer](CycleSettings s) { return saveCycle(shellPointer, s); });

        QTest::mouseClick(screen.page->addButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(screen.sheet(), mirava::test::patienceMs);
        CycleSetupSheet* sheet = screen.sheet();
        // Without earlier settings the sheet offers today, 28 days and 5 days; saving it untouched
        // must store exactly these.
        QCOMPARE(sheet->findChild<QLabel*>(u"cycleStartText"_qs)->text(), u"15 июля 2026"_qs);
        QCOMPARE(sheet->cycleLengthField()->currentText(), u"28 дней"_qs);
        QCOMPARE(sheet->periodLengthField()->currentText(), u"5 дней"_qs);
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);

        // The hero stands for a finished save: after it appears, the shell's fields and the file
        // are compared without further waiting.
        QTRY_VERIFY_WITH_TIMEOUT(screen.page->hero(), mirava::test::patienceMs);
        QCOMPARE(shell.fields().cycleSettings, CycleSettings(QDate(2026, 7, 15), 28, 5));
        QFile stored(file);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        const QJsonObject keys = QJsonDocument::fromJson(stored.readAll()).object();
        // The date is stored as ISO text and the lengths as JSON numbers. toInt() gives 0 for a
        // string, so a length written as text would fail here.
        QCOMPARE(keys.value(u"mirava_cycle_start"_qs).toString(), u"2026-07-15"_qs);
        QCOMPARE(keys.value(u"mirava_cycle_length"_qs).toInt(), 28);
        QCOMPARE(keys.value(u"mirava_period_length"_qs).toInt(), 5);

        CycleHero* hero = screen.page->hero();
        // The start date itself counts as day 1, so on that day the next period is a full 28 days
        // away.
        QCOMPARE(hero->findChild<EditorialLabel*>(u"cycleDayTitle"_qs)->plainText(),
                 u"1-й день"_qs);
        QCOMPARE(hero->findChild<QLabel*>(u"cyclePhaseTitle"_qs)->text(), u"Менструальная фаза"_qs);
        QCOMPARE(hero->findChild<QLabel*>(u"nextPeriodText"_qs)->text(),
                 u"До следующей менструации 28 дней"_qs);
        // Collects every cell marked as today, so that a second ring would be noticed as well as a
        // missing one.
        QList<CycleDayCell*> ringed;
        for (CycleDayCell* cell : screen.days())
            if (cell->isToday())
                ringed.append(cell);
        QCOMPARE(ringed.size(), 1);
        QCOMPARE(ringed.first()->date(), QDate(2026, 7, 15));
        QCOMPARE(ringed.first()->appearance().ringWidth, 1.5);
        QCOMPARE(ringed.first()->accessibleName(), u"15 июля, менструальная фаза, сегодня"_qs);
        // The Today screen's nudge no longer points to the cycle.
        QVERIFY(miravaAssistantNudgeModuleId(shell.fields().enabledModules, true) !=
                std::optional<QString>(u"cycle"_qs));
    }

    void dismissingTheSheetChangesNothing() {
        // Declared before the screen, whose save action refers to it.
        int saves = 0;
        Screen screen(july15, std::nullopt, [&saves](CycleSettings s) {
            ++saves;
            return keepNothing(s);
        });
        QTest::mouseClick(screen.page->addButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(screen.sheet(), mirava::test::patienceMs);
        // The button has no use for Escape and passes it up to its parents, which is how the sheet
        // gets it.
        QTest::keyClick(screen.sheet()->saveButton(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!screen.page->state().isEditing(), mirava::test::patienceMs);
        // Counted only after editing has ended, so a save started while the sheet closes would
        // show.
        QCOMPARE(saves, 0);
        QVERIFY(screen.page->addButton());
        QVERIFY(!screen.page->hero());
    }

    void editButtonReopensTheSheetPrefilled() {
        QList<CycleSettings> saved;
        Screen screen(july15, CycleSettings(QDate(2026, 7, 10), 30, 4), [&saved](CycleSettings s) {
            saved.append(s);
            return keepNothing(s);
        });
        QVERIFY(screen.page->hero());
        QTest::mouseClick(screen.page->hero()->editButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(screen.sheet(), mirava::test::patienceMs);
        CycleSetupSheet* sheet = screen.sheet();
        QCOMPARE(sheet->findChild<QLabel*>(u"cycleStartText"_qs)->text(), u"10 июля 2026"_qs);
        QCOMPARE(sheet->cycleLengthField()->currentText(), u"30 дней"_qs);
        // Four takes a different word form from five, so this also checks the wording of the
        // prefilled value.
        QCOMPARE(sheet->periodLengthField()->currentText(), u"4 дня"_qs);

        // The entries are found by their data, the number of days, and not by position. Both
        // values are ends of their lists: the shortest cycle and the longest period.
        sheet->cycleLengthField()->setCurrentIndex(sheet->cycleLengthField()->findData(21));
        sheet->periodLengthField()->setCurrentIndex(sheet->periodLengthField()->findData(10));
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(saved.size(), 1, mirava::test::patienceMs);
        QCOMPARE(saved.first(), CycleSettings(QDate(2026, 7, 10), 21, 10));
        // From 10 to 15 July is five days, hence day 6. The hero is looked up anew at each poll,
        // so the check holds even if saving replaces it.
        QTRY_COMPARE_WITH_TIMEOUT(
            screen.page->hero()->findChild<EditorialLabel*>(u"cycleDayTitle"_qs)->plainText(),
            u"6-й день"_qs, mirava::test::patienceMs);
    }

    // Russian words the count by its ending: 21 and 31 take "день", 22 takes "дня", 25 and 45 take
    // "дней". Entry i of the cycle list is i + 21 days (21 to 45, 25 entries), entry i of the
    // period list i + 2 days (2 to 10, 9 entries).
    void lengthChoicesAreWordedByCount() {
        CycleSetupSheet sheet(std::nullopt, QDate(2026, 7, 15));
        QCOMPARE(sheet.cycleLengthField()->count(), 25);
        QCOMPARE(sheet.cycleLengthField()->itemText(0), u"21 день"_qs);
        QCOMPARE(sheet.cycleLengthField()->itemText(1), u"22 дня"_qs);
        QCOMPARE(sheet.cycleLengthField()->itemText(4), u"25 дней"_qs);
        QCOMPARE(sheet.cycleLengthField()->itemText(10), u"31 день"_qs);
        QCOMPARE(sheet.cycleLengthField()->itemText(24), u"45 дней"_qs);
        QCOMPARE(sheet.periodLengthField()->count(), 9);
        QCOMPARE(sheet.periodLengthField()->itemText(0), u"2 дня"_qs);
        QCOMPARE(sheet.periodLengthField()->itemText(3), u"5 дней"_qs);
        QCOMPARE(sheet.periodLengthField()->itemText(8), u"10 дней"_qs);
    }

    void startDateIsPickedFromTheLastTenYears() {
        Screen screen(july15);
        QTest::mouseClick(screen.page->addButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(screen.sheet(), mirava::test::patienceMs);
        QTest::mouseClick(screen.sheet()->startRow(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(screen.window.findChild<DatePicker*>(), mirava::test::patienceMs);
        DatePicker* picker = screen.window.findChild<DatePicker*>();
        // The limit is 3650 days back, ten times 365, and not the same date ten years earlier. Two
        // leap days, in 2020 and 2024, lie between, so it falls on 17 July 2016 and not on the
        // 15th.
        QCOMPARE(picker->calendar()->minimumDate(), QDate(2016, 7, 17));
        QCOMPARE(picker->calendar()->maximumDate(), QDate(2026, 7, 15));
        QCOMPARE(picker->selectedDate(), QDate(2026, 7, 15));
        picker->setSelectedDate(QDate(2026, 6, 30));
        // Selecting a date does not confirm it, so the test emits the signal that a user's choice
        // would send.
        emit picker->activated(picker->selectedDate());
        QTRY_COMPARE_WITH_TIMEOUT(screen.sheet()->findChild<QLabel*>(u"cycleStartText"_qs)->text(),
                                  u"30 июня 2026"_qs, mirava::test::patienceMs);
        // The sheet's own settings follow the picked date before anything is saved.
        QCOMPARE(screen.sheet()->settings().start(), QDate(2026, 6, 30));
    }

    void failedSaveKeepsTheInvitationAndSaysSo() {
        Screen screen(july15, std::nullopt, failToStore);
        QTest::mouseClick(screen.page->addButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(screen.sheet(), mirava::test::patienceMs);
        QTest::mouseClick(screen.sheet()->saveButton(), Qt::LeftButton);
        // The failure has to surface as a message on the page; the checks after it make sure that
        // the unsaved settings were not taken over.
        QTRY_VERIFY_WITH_TIMEOUT(Snackbar::current(screen.page), mirava::test::patienceMs);
        QCOMPARE(Snackbar::current(screen.page)->text(),
                 u"Не удалось сохранить цикл. Попробуйте ещё раз."_qs);
        QVERIFY(screen.page->addButton());
        QVERIFY(!screen.page->hero());
    }

    // With a 28-day cycle the day is the days since the start plus one, the progress is day / 28,
    // and the wait is 28 minus the days since the start: 8 days give day 9, 9 / 28 and 20 days.
    void heroShowsTheDayAndTheNextPeriod_data() {
        QTest::addColumn<int>("daysSinceStart");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("phase");
        QTest::addColumn<qreal>("progress");
        QTest::addColumn<QString>("nextPeriod");
        QTest::newRow("day 9") << 8 << u"9-й день"_qs << u"Фертильное окно"_qs << 9 / 28.0
                               << u"До следующей менструации 20 дней"_qs;
        QTest::newRow("day 14 fills half") << 13 << u"14-й день"_qs << u"Предполагаемая овуляция"_qs
                                           << 0.5 << u"До следующей менструации 15 дней"_qs;
        // 28 - 27 leaves one day, which is worded as tomorrow and not as a number.
        QTest::newRow("last day") << 27 << u"28-й день"_qs << u"Лютеиновая фаза"_qs << 1.0
                                  << u"Менструация ожидается завтра"_qs;
        // 56 is two whole cycles, so this is day 1 again. Unlike the very first start, which
        // announces 28 days, a predicted first day says that the period is expected today.
        QTest::newRow("a later first day") << 56 << u"1-й день"_qs << u"Менструальная фаза"_qs
                                           << 1 / 28.0 << u"Менструация ожидается сегодня"_qs;
    }
    void heroShowsTheDayAndTheNextPeriod() {
        QFETCH(int, daysSinceStart);
        QFETCH(QString, day);
        QFETCH(QString, phase);
        QFETCH(qreal, progress);
        QFETCH(QString, nextPeriod);
        // Only the start is given; the expected values rely on the default length being 28 days.
        Screen screen(july15, CycleSettings(july15.date().addDays(-daysSinceStart)));
        CycleHero* hero = screen.page->hero();
        QCOMPARE(hero->findChild<EditorialLabel*>(u"cycleDayTitle"_qs)->plainText(), day);
        QCOMPARE(hero->findChild<QLabel*>(u"cyclePhaseTitle"_qs)->text(), phase);
        // QCOMPARE compares floating-point numbers with a small tolerance, so fractions such as 9
        // / 28 need no rounding.
        QCOMPARE(hero->findChild<CycleProgressBar*>(u"cycleProgress"_qs)->fraction(), progress);
        QCOMPARE(hero->findChild<QLabel*>(u"nextPeriodText"_qs)->text(), nextPeriod);
        QVERIFY(screen.showsText(phase));
        QVERIFY(
            screen.showsText(u"Расчёты основаны на указанных средних значениях. Они не "
                             u"предназначены для контрацепции или медицинской диагностики."_qs));
        // findChildren() returns the entries in the order in which they were added, so the indices
        // also fix the order of the legend.
        const QList<CycleLegend*> legend = screen.page->monthCard()->findChildren<CycleLegend*>();
        QCOMPARE(legend.size(), 3);
        QCOMPARE(legend[0]->label(), u"Менструация"_qs);
        QCOMPARE(legend[0]->appearance().fill, QColor(0x7A, 0x30, 0x45));
        QCOMPARE(legend[1]->label(), u"Фертильные дни"_qs);
        QCOMPARE(legend[1]->appearance().fill, QColor(0xA7, 0xB3, 0xA4, 102));
        QCOMPARE(legend[2]->label(), u"Овуляция"_qs);
        QCOMPARE(legend[2]->appearance().ring, QColor(0xB8, 0xA1, 0x7B));
    }

    void pageShownOnALaterDayFollowsTheCalendar() {
        Screen screen(july15, CycleSettings(QDate(2026, 7, 15)));
        QCOMPARE(screen.page->hero()->findChild<EditorialLabel*>(u"cycleDayTitle"_qs)->plainText(),
                 u"1-й день"_qs);
        // The page has to read the clock again when it is shown. No event loop runs between show()
        // and the comparison, so the texts must be up to date when show() returns.
        screen.page->hide();
        screen.clock->setNow(july15.addDays(1));
        screen.page->show();
        QCOMPARE(screen.page->hero()->findChild<EditorialLabel*>(u"cycleDayTitle"_qs)->plainText(),
                 u"2-й день"_qs);
        QList<QDate> ringed;
        for (CycleDayCell* cell : screen.days())
            if (cell->isToday())
                ringed.append(cell->date());
        // Comparing the whole list checks both that the ring has moved to the 16th and that none
        // stayed on the 15th.
        QCOMPARE(ringed, QList<QDate>{QDate(2026, 7, 16)});
    }

    void monthNavigationCrossesYears() {
        Screen screen(QDateTime(QDate(2027, 1, 10), QTime(9, 0)), CycleSettings(QDate(2027, 1, 1)));
        CycleMonthCard* card = screen.page->monthCard();
        QCOMPARE(card->title()->text(), u"Январь 2027"_qs);
        // January is chosen so that one step back has to change the year as well; the two steps
        // forward then cross it again.
        QTest::mouseClick(card->previousButton(), Qt::LeftButton);
        QCOMPARE(card->title()->text(), u"Декабрь 2026"_qs);
        QCOMPARE(card->calendar()->month(), QDate(2026, 12, 1));
        QCOMPARE(screen.days().size(), 31);
        QTest::mouseClick(card->nextButton(), Qt::LeftButton);
        QTest::mouseClick(card->nextButton(), Qt::LeftButton);
        QCOMPARE(card->title()->text(), u"Февраль 2027"_qs);
        // 1 February 2027 is a Monday and the month has 28 days, so the grid is four full weeks
        // without a blank cell.
        QCOMPARE(card->calendar()->cells().size(), 28);
        // Keyboard: the chevrons are in the tab chain and react to the space bar.
        QVERIFY(card->previousButton()->focusPolicy() & Qt::TabFocus);
        QVERIFY(card->nextButton()->focusPolicy() & Qt::TabFocus);
        QTest::keyClick(card->previousButton(), Qt::Key_Space);
        QCOMPARE(card->title()->text(), u"Январь 2027"_qs);
    }

    // The blanks in front are the weekday of the 1st counted from Monday as 0, and blanks plus
    // days are rounded up to whole weeks. March 2026 has 6 + 31 = 37, which needs 42 cells;
    // February 2028 has 1 + 29 = 30, which needs 35.
    void wholeWeeksMondayFirst_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("cells");
        QTest::addColumn<int>("leading");
        QTest::newRow("March 2026, 31 days from a Sunday") << QDate(2026, 3, 10) << 42 << 6;
        QTest::newRow("February 2027, 28 days from a Monday") << QDate(2027, 2, 10) << 28 << 0;
        QTest::newRow("February 2028, leap year from a Tuesday") << QDate(2028, 2, 10) << 35 << 1;
        QTest::newRow("July 2026 from a Wednesday") << QDate(2026, 7, 15) << 35 << 2;
    }
    void wholeWeeksMondayFirst() {
        QFETCH(QDate, today);
        QFETCH(int, cells);
        QFETCH(int, leading);
        Screen screen(QDateTime(today, QTime(12, 0)), CycleSettings(today));
        const QList<CycleDayCell*>& all = screen.page->monthCard()->calendar()->cells();
        QCOMPARE(all.size(), cells);
        for (int i = 0; i < leading; ++i)
            QVERIFY(all[i]->isEmpty());
        // The cell right after the blanks must be the 1st; a shifted grid would fail here even
        // with the right number of cells.
        QCOMPARE(all[leading]->date(), QDate(today.year(), today.month(), 1));
        QCOMPARE(screen.days().size(), today.daysInMonth());
        // Square cells in seven columns.
        QCOMPARE(all[0]->width(), all[0]->height());
        // Cell 7 starts the second week. Its distance from cell 0 equals one cell height, so there
        // is no gap between rows.
        QCOMPARE(all[7]->y() - all[0]->y(), all[0]->height());
    }

    // In a wide window the cells stay square and no larger than the cap, and
    // the grid sits in the middle of the calendar.
    void wideCalendarKeepsItsCellsSmallAndCentred() {
        Screen screen(july15, CycleSettings(QDate(2026, 7, 6), 28, 5));
        screen.window.resize(1280, 900);
        // The page does not follow the window by itself, since no layout ties them together.
        screen.page->setGeometry(screen.window.rect());
        const CycleCalendar* calendar = screen.page->monthCard()->calendar();
        // The layout spreads the new width through the event loop; measuring earlier would see the
        // narrow calendar.
        QTRY_VERIFY_WITH_TIMEOUT(calendar->width() >= CycleCalendar::maximumWidth,
                                 mirava::test::patienceMs);
        const QList<CycleDayCell*>& all = calendar->cells();
        QCOMPARE(all[0]->width(), CycleCalendar::maximumCellSide);
        QCOMPARE(all[0]->height(), CycleCalendar::maximumCellSide);
        QCOMPARE(all[7]->y() - all[0]->y(), CycleCalendar::maximumCellSide);
        const int gridLeft = all[0]->x();
        const int gridRight = all[6]->geometry().right();
        // right() is the last pixel inside the cell, hence the extra 1. A grid from 40 to 459 in a
        // calendar 500 wide leaves 40 on the left and 499 - 459 = 40 on the right. One pixel is
        // allowed for an odd remainder.
        QVERIFY(qAbs(gridLeft - (calendar->width() - 1 - gridRight)) <= 1);
        QCOMPARE(calendar->height(), calendar->heightForWidth(calendar->width()));
    }

    void monthCardIsOneCentredColumn_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("360") << 360;
        QTest::newRow("480") << 480;
        QTest::newRow("1280") << 1280;
    }

    // The chevrons and the title, the grid and the legend line up on one
    // column centred in the card at every width.
    void monthCardIsOneCentredColumn() {
        QFETCH(int, width);
        Screen screen(july15, CycleSettings(QDate(2026, 7, 6), 28, 5), keepNothing, {width, 900});
        CycleMonthCard* card = screen.page->monthCard();
        const QList<CycleDayCell*>& cells = card->calendar()->cells();
        // Waits until the card's content has been laid out and is no wider than the window; before
        // that the rectangles below would mean nothing.
        QTRY_VERIFY_WITH_TIMEOUT(rectIn(card, card->child()).width() > 0 &&
                                     card->child()->width() <= width,
                                 mirava::test::patienceMs);
        const QRect content = rectIn(card, card->child());
        // The first and the seventh cell together span the full width of the grid. The height of
        // this rectangle is that of the first week only.
        const QRect grid = rectIn(card, cells[0]).united(rectIn(card, cells[6]));
        const QRect header = rectIn(card, card->findChild<QWidget*>(u"monthHeader"_qs));
        const QRect legend = rectIn(card, card->findChild<QWidget*>(u"cycleLegend"_qs));
        const QRect previous = rectIn(card, card->previousButton());
        const QRect next = rectIn(card, card->nextButton());

        QVERIFY(qAbs(grid.center().x() - content.center().x()) <= 1);
        QVERIFY(qAbs(header.center().x() - content.center().x()) <= 1);
        // The chevrons may miss the edges of the grid by up to 3 pixels; the message prints the
        // edges so that a failure can be judged without a debugger.
        QVERIFY2(qAbs(previous.left() - grid.left()) <= 3 && qAbs(next.right() - grid.right()) <= 3,
                 qPrintable(u"chevrons %1…%2, grid %3…%4"_qs.arg(previous.left())
                                .arg(next.right())
                                .arg(grid.left())
                                .arg(grid.right())));
        // The legend must start where the grid starts but may be shorter, so its right edge has
        // only an upper limit.
        QVERIFY2(qAbs(legend.left() - grid.left()) <= 3 && legend.right() <= grid.right() + 3,
                 qPrintable(u"legend %1…%2, grid %3…%4"_qs.arg(legend.left())
                                .arg(legend.right())
                                .arg(grid.left())
                                .arg(grid.right())));
        QVERIFY(header.bottom() < grid.top() && grid.bottom() < legend.top());
    }

    void chevronsStayPutWhateverTheMonthsName_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("360") << 360;
        QTest::newRow("1280") << 1280;
    }

    void chevronsStayPutWhateverTheMonthsName() {
        QFETCH(int, width);
        // May has the shortest of the names used here, so the longer ones that follow would push
        // the chevrons if their places depended on the title.
        Screen screen(QDateTime(QDate(2026, 5, 10), QTime(9, 0)), CycleSettings(QDate(2026, 5, 1)),
                      keepNothing, {width, 900});
        CycleMonthCard* card = screen.page->monthCard();
        QTRY_VERIFY_WITH_TIMEOUT(card->child()->width() <= width, mirava::test::patienceMs);
        QCOMPARE(card->title()->text(), u"Май 2026"_qs);
        // Measured once, after the layout has settled; the later months are held against these
        // rectangles without any tolerance.
        const QRect previous = rectIn(card, card->previousButton());
        const QRect next = rectIn(card, card->nextButton());
        for (const QString& month :
             {u"Июнь 2026"_qs, u"Июль 2026"_qs, u"Август 2026"_qs, u"Сентябрь 2026"_qs}) {
            // One click per month, so the list has to name the months after May in order and
            // without gaps.
            QTest::mouseClick(card->nextButton(), Qt::LeftButton);
            QCOMPARE(card->title()->text(), month);
            QCOMPARE(rectIn(card, card->previousButton()), previous);
            QCOMPARE(rectIn(card, card->nextButton()), next);
        }
    }

    // Each legend dot is drawn as the days it names; fertile days stand out
    // from plain ones by a ring with enough contrast on the white card, and
    // their numbers stay readable on their fill.
    void legendMatchesTheDaysItNames_data() {
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("legendIndex");
        QTest::newRow("menstruation") << 1 << 0;
        QTest::newRow("fertile") << 9 << 1;
        QTest::newRow("ovulation") << 14 << 2;
    }

    void legendMatchesTheDaysItNames() {
        QFETCH(int, day);
        QFETCH(int, legendIndex);
        // Today is the 20th, so the ring of today lies on none of the compared days 1, 9 and 14
        // and cannot disturb the comparison.
        Screen screen(QDateTime(QDate(2026, 7, 20), QTime(8, 0)), CycleSettings(QDate(2026, 7, 1)));
        CycleMonthCard* card = screen.page->monthCard();
        CycleDayCell* cell = screen.days()[day - 1];
        const CycleLegend* legend = card->findChildren<CycleLegend*>()[legendIndex];
        QCOMPARE(legend->appearance().fill, cell->appearance().fill);
        QCOMPARE(legend->appearance().ring, cell->appearance().ring);
        QCOMPARE(legend->appearance().ringWidth, cell->appearance().ringWidth);

        const QImage shot = card->grab().toImage();
        // Taken halfway across but only a quarter of the way down, to stay clear of the number in
        // the middle of the cell.
        const QPoint inCell =
            rectIn(card, cell).topLeft() + QPoint(cell->width() / 2, cell->height() / 4);
        const QPoint inDot = legend->mapTo(card, legend->dotRect().center().toPoint());
        // The appearance values above are equal, but the painted pixels may differ slightly
        // through blending, so they only have to be near.
        QVERIFY2(
            near(shot.pixelColor(inCell), shot.pixelColor(inDot)),
            qPrintable(shot.pixelColor(inCell).name() + u" ≠ "_qs + shot.pixelColor(inDot).name()));
    }

    void fertileDaysStandOutFromPlainDays() {
        Screen screen(QDateTime(QDate(2026, 7, 20), QTime(8, 0)), CycleSettings(QDate(2026, 7, 1)));
        // Index 8 is 9 July, a fertile day; index 20 is 21 July, a luteal day that stands for the
        // plain ones.
        const CycleDayAppearance fertile = screen.days()[8]->appearance();
        const CycleDayAppearance plain = screen.days()[20]->appearance();
        QCOMPARE(screen.days()[8]->phase(), CyclePhase::fertile);
        QVERIFY(plain.ring.alpha() == 0);
        // The guidelines ask for 3:1 for graphics such as this ring and, below, 4.5:1 for text
        // such as the number. The translucent colours are laid over white first because contrast()
        // expects opaque ones.
        QVERIFY(contrast(onWhite(fertile.ring), onWhite(plain.fill)) >= 3.0);
        QVERIFY(fertile.ringWidth >= 1.5);
        QVERIFY(contrast(fertile.number, onWhite(fertile.fill)) >= 4.5);
        // The fertile fill has to differ from a plain cell more than the plain cell differs from
        // the bare card.
        QVERIFY(contrast(onWhite(fertile.fill), onWhite(plain.fill)) >
                contrast(onWhite(plain.fill), QColor(Qt::white)));
    }

    void daysAreColouredByPhase() {
        Screen screen(QDateTime(QDate(2026, 7, 20), QTime(8, 0)), CycleSettings(QDate(2026, 7, 1)));
        const QList<CycleDayCell*> days = screen.days();
        QCOMPARE(days.size(), 31);
        // The number carries no alpha byte; this fromRgb() ignores alpha and gives an opaque
        // colour.
        const QColor wine = QColor::fromRgb(0x7A3045);
        // Days 1 and 5 are the ends of the five-day period. The next cycle begins after 28 days,
        // so the 29th is its day 1 and the 31st its day 3.
        for (int day : {1, 5, 29, 31}) {
            QCOMPARE(days[day - 1]->phase(), CyclePhase::menstruation);
            QCOMPARE(days[day - 1]->appearance().fill, wine);
            QCOMPARE(days[day - 1]->appearance().number, QColor(Qt::white));
        }
        // The fertile window runs from day 9 to day 13, both included; day 14 is the ovulation and
        // has a colour of its own.
        for (int day : {9, 13}) {
            QCOMPARE(days[day - 1]->phase(), CyclePhase::fertile);
            QCOMPARE(days[day - 1]->appearance().fill, QColor(0xA7, 0xB3, 0xA4, 102));
            QCOMPARE(days[day - 1]->appearance().ring, QColor(0x7D, 0x8F, 0x79));
        }
        QCOMPARE(days[13]->phase(), CyclePhase::ovulation);
        QCOMPARE(days[13]->appearance().fill, QColor(0xB8, 0xA1, 0x7B, 51));
        QCOMPARE(days[13]->appearance().ring, QColor(0xB8, 0xA1, 0x7B));
        QCOMPARE(days[5]->phase(), CyclePhase::follicular);
        QCOMPARE(days[20]->phase(), CyclePhase::luteal);
        // Alpha 10 of 255 leaves the fill almost white, and a ring with alpha 0 is not seen at
        // all.
        QCOMPARE(days[20]->appearance().fill, QColor(0xE5, 0xDE, 0xD7, 10));
        QCOMPARE(days[20]->appearance().ring.alpha(), 0);
        QVERIFY(days[19]->isToday());

        // The spoken name joins date and phase; "сегодня" is added for the 20th and is missing
        // from the other names checked here.
        QCOMPARE(days[11]->accessibleName(), u"12 июля, фертильное окно"_qs);
        QCOMPARE(days[13]->accessibleName(), u"14 июля, предполагаемая овуляция"_qs);
        QCOMPARE(days[0]->accessibleName(), u"1 июля, менструальная фаза"_qs);
        QCOMPARE(days[19]->accessibleName(), u"20 июля, лютеиновая фаза, сегодня"_qs);

        // The first day is really painted in the wine colour.
        const QImage image = days[0]->grab().toImage();
        const QPoint offCentre(image.width() / 2, image.height() / 4);
        // The wine fill is opaque, so the painted pixel must match exactly.
        QCOMPARE(image.pixelColor(offCentre).rgb(), wine.rgb());
    }

    void monthsBeforeTheStartAreColouredToo() {
        Screen screen(QDateTime(QDate(2026, 7, 20), QTime(8, 0)), CycleSettings(QDate(2026, 7, 1)));
        QTest::mouseClick(screen.page->monthCard()->previousButton(), Qt::LeftButton);
        // Fetched after the click, so the indices now mean days of June. 30 June lies one day
        // before the start and has to wrap round to day 28 of a cycle, not to a negative day.
        const QList<CycleDayCell*> days = screen.days();
        // 30 June is the last day of the cycle before the start, 3 June its first.
        QCOMPARE(days[29]->phase(), CyclePhase::luteal);
        QCOMPARE(days[2]->phase(), CyclePhase::menstruation);
        QCOMPARE(days[1]->phase(), CyclePhase::luteal);
        // Today is in July, so no cell of June may carry the mark.
        for (CycleDayCell* cell : days)
            QVERIFY(!cell->isToday());
    }

    // Renders both states at 480 × 900 into MIRAVA_SCREENSHOT_DIR when it is
    // set (docs/screenshots), otherwise into a temporary folder.
    void screenshots() {
        // Deleting this object deletes its folder, so it is kept alive over all four pictures.
        // Each block below closes its window before the next one opens.
        QTemporaryDir scratch;
        const QString folder = test::screenshotFolder(scratch);
        {
            Screen screen(july15);
            // Gives the layout a moment to settle before the window is drawn.
            QTest::qWait(50);
            const QImage shot = screen.window.grab().toImage();
            // grab() returns device pixels, so this also requires a screen that is not scaled.
            QCOMPARE(shot.size(), QSize(480, 900));
            QVERIFY(shot.save(QDir(folder).filePath(u"cycle-empty.png"_qs)));
        }
        {
            Screen screen(july15, CycleSettings(QDate(2026, 7, 6), 28, 5));
            QTest::qWait(50);
            QVERIFY(screen.window.grab().toImage().save(
                QDir(folder).filePath(u"cycle-configured.png"_qs)));
        }
        {
            Screen screen(july15, CycleSettings(QDate(2026, 7, 6), 28, 5), keepNothing,
                          {1280, 900});
            // At this width the card may lie below the visible part, so the page is scrolled to it
            // with the page margin kept above or below.
            screen.page->findChild<QScrollArea*>()->ensureWidgetVisible(screen.page->monthCard(), 0,
                                                                        Page::margin);
            QTest::qWait(50);
            QVERIFY(screen.window.grab().toImage().save(
                QDir(folder).filePath(u"cycle-month-1280.png"_qs)));
        }
        {
            Screen screen(july15, CycleSettings(QDate(2026, 7, 6), 28, 5));
            QTest::mouseClick(screen.page->hero()->editButton(), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(screen.sheet(), mirava::test::patienceMs);
            // The sheet exists before it has finished rising; without the wait the picture would
            // catch it on its way up.
            QTest::qWait(BottomSheet::riseMs + 100);
            QVERIFY(screen.window.grab().toImage().save(
                QDir(folder).filePath(u"cycle-setup-sheet.png"_qs)));
            // The sheet is closed and editing has ended before the window is destroyed, so no open
            // edit is left when the block ends.
            QTest::keyClick(screen.sheet()->saveButton(), Qt::Key_Escape);
            QTRY_VERIFY_WITH_TIMEOUT(!screen.page->state().isEditing(), mirava::test::patienceMs);
        }
    }
};

QTEST_MAIN(TestCyclePage)
#include "tst_cycle_page.moc"
