/*
 * Opens a calendar date picker as a dialog over a window, works it with keys and clicks, and
 * compares the date it hands back, its header text and its painted pixels with expectations.
 * Opening the dialog returns at once with a tracked outcome; the tests then act as the user and
 * poll that outcome until it is done, where an empty value stands for a cancelled choice. Dates
 * appear in Russian because the default locale is set before the first test. Widgets inside the
 * calendar are found by Qt's internal object names, so those lookups are checked before use.
 */
#include "kit/date_picker.h"
#include "kit/modal_dialog.h"
#include "support/patience.h"
#include "support/screenshot_folder.h"
#include "task_outcome.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace mirava;
using namespace Qt::StringLiterals;

using Answer = std::optional<QDate>;

namespace {

// The ways a user reaches another month or year in the open picker.
enum class Move { TypeYearAndEnter, ChooseMonth, NextMonth };

// The picker's header: the chosen date in words.
QString headerOf(const DatePicker& picker) {
    // Builds the text from the date selected now, so a label still showing an earlier date does
    // not match.
    const QString wanted = QLocale().toString(picker.selectedDate(), u"d MMMM yyyy"_s);
    for (const QLabel* label : picker.findChildren<QLabel*>()) {
        if (label->text() == wanted)
            return wanted;
    }
    // Empty means that no label shows the selected date; callers treat that as a failure.
    return QString();
}

// The darkest value (0 black, 255 white) among a cell's pixels: the ink of
// its day number.
int darkestIn(const QImage& image, const QRect& cell) {
    // Starting from white lets the first pixel replace it; an empty cell would return 255.
    int darkest = 255;
    // QRect's bottom() and right() are the last pixels inside the rectangle, hence the inclusive
    // comparisons.
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x)
            darkest = qMin(darkest, qGray(image.pixel(x, y)));
    }
    return darkest;
}

// The picker open over a 480 × 900 window, as a screen opens it.
struct OpenPicker {
    // Declared first, so it is destroyed last, after the outcome. The two raw pointers below own
    // nothing: they point to widgets found beneath this window and are valid only while those
    // live.
    QWidget window;
    std::shared_ptr<TaskOutcome<Answer>> outcome;
    DatePicker* picker = nullptr;
    QAbstractItemView* days = nullptr;

    explicit OpenPicker(const DatePickerOptions& options) {
        window.resize(480, 900);
        window.show();
        window.activateWindow();
        // The dialog is already in place when this call returns, which is why the picker can be
        // looked up right after it.
        outcome = trackTask(DatePicker::pick(&window, options));
        picker = window.findChild<DatePicker*>();
        // The day grid is a private child of QCalendarWidget, reachable by its object name. If
        // either lookup finds nothing, the pointer stays null, so a test must check both before
        // using them.
        if (picker)
            days = picker->calendar()->findChild<QAbstractItemView*>(u"qt_calendar_calendarview"_s);
    }
};

} // namespace

// Lets the enum travel through the test table as a QVariant. The macro specialises a Qt template,
// so it has to stand outside the namespace and before the first use in QFETCH.
Q_DECLARE_METATYPE(Move)

class TestKitDatePicker : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void initialDateIsClamped_data();
    void initialDateIsClamped();
    void confirmReturnsPickedDate();
    void cancelReturnsNothing();
    void keyboardStaysWithinRange();
    void headerFollowsAnotherMonthOrYear_data();
    void headerFollowsAnotherMonthOrYear();
    void daysOutsideTheRangeLookDisabled();
    void typedDateIsTakenOrRefused_data();
    void typedDateIsTakenOrRefused();
    void chosenDayIsRoundWithItsRing();
};

void TestKitDatePicker::initTestCase() {
    // QtTest runs this slot before all the others. A QLocale built without arguments takes this
    // default from here on, so month names do not depend on the machine's settings.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

// One row inside the range and one beyond each end: 1 May 1900 must become 1 January 1920, and 1
// January 2030 must become 15 December 2026.
void TestKitDatePicker::initialDateIsClamped_data() {
    QTest::addColumn<QDate>("initial");
    QTest::addColumn<QDate>("expected");
    const QDate first(1920, 1, 1);
    const QDate last(2026, 12, 15);
    QTest::newRow("inside") << QDate(1990, 3, 7) << QDate(1990, 3, 7);
    QTest::newRow("before first") << QDate(1900, 5, 1) << first;
    QTest::newRow("after last") << QDate(2030, 1, 1) << last;
}

void TestKitDatePicker::initialDateIsClamped() {
    QFETCH(QDate, initial);
    QFETCH(QDate, expected);
    DatePickerOptions options;
    options.first = QDate(1920, 1, 1);
    options.last = QDate(2026, 12, 15);
    options.initial = initial;
    DatePicker picker(options);
    QCOMPARE(picker.selectedDate(), expected);
    // The range holds after construction too: setting a date in 1800 gives the first allowed day
    // instead of being ignored.
    picker.setSelectedDate(QDate(1800, 1, 1));
    QCOMPARE(picker.selectedDate(), options.first);
}

void TestKitDatePicker::confirmReturnsPickedDate() {
    QWidget window;
    window.resize(480, 900);
    window.show();
    // Key presses and focus depend on an active window, so the dialog is opened after activation.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    DatePickerOptions options;
    options.first = QDate(1920, 1, 1);
    options.last = QDate(2026, 12, 15);
    options.initial = QDate(1990, 1, 1);
    options.confirmText = u"Сохранить"_s;
    auto outcome = trackTask(DatePicker::pick(&window, options));
    auto* picker = window.findChild<DatePicker*>();
    QVERIFY(picker);
    // Month names come from the Russian locale.
    const auto labels = picker->findChildren<QLabel*>();
    // Checks the header before the date changes, and with it the genitive month form of the
    // Russian locale.
    QVERIFY(std::any_of(labels.begin(), labels.end(),
                        [](QLabel* label) { return label->text() == u"1 января 1990"_s; }));
    picker->setSelectedDate(QDate(1990, 3, 7));
    QPushButton* save = nullptr;
    // The search covers the whole window, not just the picker, so it finds the button wherever the
    // dialog places it.
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->text() == u"Сохранить"_s)
            save = button;
    }
    QVERIFY(save);
    QTest::mouseClick(save, Qt::LeftButton);
    // Runs the event loop until the outcome is done or the time is up, since the answer may arrive
    // after the click has returned.
    QTRY_VERIFY_WITH_TIMEOUT(outcome->done, mirava::test::patienceMs);
    QCOMPARE(outcome->value, std::optional<QDate>(QDate(1990, 3, 7)));
}

// No initial date is given here; the test needs none, because Escape must discard whatever is
// selected.
void TestKitDatePicker::cancelReturnsNothing() {
    QWidget window;
    window.resize(480, 900);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    DatePickerOptions options;
    options.first = QDate(2016, 1, 1);
    options.last = QDate(2026, 1, 1);
    auto outcome = trackTask(DatePicker::pick(&window, options));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Waiting for done comes first: an outcome still pending could otherwise pass for a cancelled
    // one.
    QTRY_VERIFY_WITH_TIMEOUT(outcome->done, mirava::test::patienceMs);
    QVERIFY(!outcome->value.has_value());
}

// The range is six days long and the start is one day before its end, so the arrow keys soon run
// into the limit.
void TestKitDatePicker::keyboardStaysWithinRange() {
    QWidget window;
    window.resize(480, 900);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    DatePickerOptions options;
    options.first = QDate(2026, 12, 10);
    options.last = QDate(2026, 12, 15);
    options.initial = QDate(2026, 12, 14);
    auto outcome = trackTask(DatePicker::pick(&window, options));
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused);
    // The first press goes from the 14th to the 15th; the other four must leave it there rather
    // than move on to the 16th. Focus is read anew for each press.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(outcome->done, mirava::test::patienceMs);
    QCOMPARE(outcome->value, std::optional<QDate>(QDate(2026, 12, 15)));
}

// The expected date also supplies the input: its year is what gets typed and its month picks the
// menu entry. Where the day does not exist in the new month, the last day of that month is
// expected: 29 February 1996 becomes 28 February 1989, and 31 March becomes 30 June.
void TestKitDatePicker::headerFollowsAnotherMonthOrYear_data() {
    QTest::addColumn<Move>("move");
    QTest::addColumn<QDate>("initial");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("typed year, then Enter")
        << Move::TypeYearAndEnter << QDate(1995, 3, 7) << QDate(1988, 3, 7);
    QTest::newRow("typed year, 29 February into a common year")
        << Move::TypeYearAndEnter << QDate(1996, 2, 29) << QDate(1989, 2, 28);
    QTest::newRow("month from the menu")
        << Move::ChooseMonth << QDate(1995, 3, 31) << QDate(1995, 6, 30);
    QTest::newRow("next month arrow")
        << Move::NextMonth << QDate(1995, 1, 31) << QDate(1995, 2, 28);
}

// Another month or year moves the chosen date at once: the header shows it
// before anything is confirmed, and confirming gives exactly that date.
void TestKitDatePicker::headerFollowsAnotherMonthOrYear() {
    QFETCH(Move, move);
    QFETCH(QDate, initial);
    QFETCH(QDate, expected);
    QWidget window;
    window.resize(480, 900);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    DatePickerOptions options;
    options.first = QDate(1920, 1, 1);
    options.last = QDate(2026, 12, 15);
    options.initial = initial;
    auto outcome = trackTask(DatePicker::pick(&window, options));
    auto* picker = window.findChild<DatePicker*>();
    QVERIFY(picker);
    QCalendarWidget* calendar = picker->calendar();

    switch (move) {
    case Move::TypeYearAndEnter: {
        auto* yearButton = calendar->findChild<QToolButton*>(u"qt_calendar_yearbutton"_s);
        QVERIFY(yearButton);
        QTest::mouseClick(yearButton, Qt::LeftButton);
        auto* yearEdit = calendar->findChild<QSpinBox*>(u"qt_calendar_yearedit"_s);
        QVERIFY(yearEdit);
        // The click on the year opens an editor, and typing has to wait until that editor holds
        // the focus.
        QTRY_VERIFY_WITH_TIMEOUT(yearEdit->hasFocus(), mirava::test::patienceMs);
        // Selects the old year so that the typed digits replace it instead of being added to it.
        QTest::keyClick(yearEdit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(yearEdit, QString::number(expected.year()));
        // Shown while still typing, before the field is left.
        QCOMPARE(picker->selectedDate().year(), expected.year());
        // Compares the header with the date selected at this moment, so it must already have
        // followed the typing.
        QVERIFY(!headerOf(*picker).isEmpty());
        QTest::keyClick(yearEdit, Qt::Key_Return);
        // Enter keeps the typed year and leaves the dialog open on the days.
        QVERIFY(!outcome->done);
        // The editor gives way to the year button again, so a later Enter no longer belongs to it.
        QVERIFY(!yearEdit->isVisible());
        QCOMPARE(picker->selectedDate(), expected);
        break;
    }
    case Move::ChooseMonth: {
        auto* monthButton = calendar->findChild<QToolButton*>(u"qt_calendar_monthbutton"_s);
        QVERIFY(monthButton && monthButton->menu());
        // Menu entries count from zero and months from one, so June is entry 5.
        monthButton->menu()->actions().at(expected.month() - 1)->trigger();
        break;
    }
    case Move::NextMonth: {
        auto* next = calendar->findChild<QToolButton*>(u"qt_calendar_nextmonth"_s);
        QVERIFY(next);
        QTest::mouseClick(next, Qt::LeftButton);
        break;
    }
    }
    // The three ways meet here: whichever was used, the selection and the header must agree before
    // anything is confirmed.
    QCOMPARE(picker->selectedDate(), expected);
    QCOMPARE(headerOf(*picker), QLocale().toString(expected, u"d MMMM yyyy"_s));

    // In the typed year case this is the second Enter: the first closed the year editor, this one
    // confirms the dialog.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(outcome->done, mirava::test::patienceMs);
    QCOMPARE(outcome->value, std::optional<QDate>(expected));
}

void TestKitDatePicker::daysOutsideTheRangeLookDisabled() {
    DatePickerOptions options;
    options.first = QDate(2026, 12, 10);
    options.last = QDate(2026, 12, 15);
    options.initial = QDate(2026, 12, 14);
    // Built directly rather than through pick, because this test looks at the painting and needs
    // no answer.
    DatePicker picker(options);
    picker.resize(400, 460);
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    auto* view = picker.calendar()->findChild<QAbstractItemView*>(u"qt_calendar_calendarview"_s);
    QVERIFY(view);
    const QImage shot = view->viewport()->grab().toImage();
    // The grabbed image counts device pixels while the view's rectangles are in logical ones; this
    // ratio converts between them.
    const qreal ratio = shot.devicePixelRatio();
    const QAbstractItemModel* model = view->model();

    // Both start at the far end of the scale, so the first cell measured replaces them. They keep
    // the worst case of each group: the faintest selectable day and the strongest unselectable
    // one.
    int lightestInRange = 0;
    int darkestOutside = 255;
    int outside = 0;
    // Row 0 holds the weekday names, which are not days.
    for (int row = 1; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            const int day = model->data(index).toInt();
            // The model disables days outside the range, so its flag sorts the cells into the two
            // groups.
            const bool inRange = model->flags(index).testFlag(Qt::ItemIsEnabled);
            // The chosen day is drawn on the accent colour; only plain days compare.
            if (day == 14 && inRange)
                continue;
            // Scaled to device pixels and clipped to the image, so that rounding at the edge
            // cannot lead to reading a pixel outside it.
            const QRect cell = QRectF(view->visualRect(index).topLeft() * ratio,
                                      view->visualRect(index).size() * ratio)
                                   .toRect()
                                   .intersected(shot.rect());
            const int ink = darkestIn(shot, cell);
            if (inRange) {
                lightestInRange = qMax(lightestInRange, ink);
            } else {
                darkestOutside = qMin(darkestOutside, ink);
                ++outside;
            }
        }
    }
    // Without this check the test could pass with nothing measured, as the darkest value would
    // still be 255.
    QVERIFY(outside > 0);
    // Every day that cannot be chosen is drawn clearly fainter than any that can.
    QVERIFY2(darkestOutside > lightestInRange + 40,
             qPrintable(u"outside %1, inside %2"_s.arg(darkestOutside).arg(lightestInRange)));
}

// Both ends are covered: 15.12.2026 is taken and 16.12.2026 refused. The message depends on the
// kind of error: 1506 is incomplete, while 15131990 has all its digits but a month 13. Day comes
// before month, so 5/6/1985 means 5 June.
void TestKitDatePicker::typedDateIsTakenOrRefused_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("expected"); // invalid: refused
    QTest::addColumn<QString>("problem");
    QTest::newRow("eight digits") << u"15061985"_s << QDate(1985, 6, 15) << QString();
    QTest::newRow("with dots") << u"15.06.1985"_s << QDate(1985, 6, 15) << QString();
    QTest::newRow("short day and month, slashes")
        << u"5/6/1985"_s << QDate(1985, 6, 5) << QString();
    QTest::newRow("last day of the range") << u"15.12.2026"_s << QDate(2026, 12, 15) << QString();
    QTest::newRow("before the range")
        << u"15061900"_s << QDate() << u"Выберите дату с 01.01.1920 по 15.12.2026"_s;
    QTest::newRow("after the range")
        << u"16.12.2026"_s << QDate() << u"Выберите дату с 01.01.1920 по 15.12.2026"_s;
    QTest::newRow("no such day") << u"31.02.1990"_s << QDate()
                                 << u"Такой даты нет: проверьте день и месяц"_s;
    QTest::newRow("no such month")
        << u"15131990"_s << QDate() << u"Такой даты нет: проверьте день и месяц"_s;
    QTest::newRow("unfinished") << u"1506"_s << QDate() << u"Введите дату полностью: ДД.ММ.ГГГГ"_s;
    QTest::newRow("two-digit year")
        << u"15.06.85"_s << QDate() << u"Введите дату полностью: ДД.ММ.ГГГГ"_s;
}

// Digits typed on the days go to the date field; Enter gives exactly the
// typed date, or keeps the dialog open with a message that says why not.
void TestKitDatePicker::typedDateIsTakenOrRefused() {
    QFETCH(QString, typed);
    QFETCH(QDate, expected);
    QFETCH(QString, problem);
    DatePickerOptions options;
    options.first = QDate(1920, 1, 1);
    options.last = QDate(2026, 12, 15);
    options.initial = QDate(1990, 1, 1);
    OpenPicker open(options);
    QVERIFY(open.picker && open.days);
    QVERIFY(QTest::qWaitForWindowActive(&open.window));
    QTRY_VERIFY_WITH_TIMEOUT(open.days->hasFocus(), mirava::test::patienceMs);
    DatePicker* picker = open.picker;
    auto& outcome = open.outcome;

    // The first character goes to the day grid, which must pass the focus on; the rest goes to
    // whatever has the focus then. For 15061985 that is 1, then 5061985, and the date comes out
    // right only if the first digit was not lost.
    QTest::keyClicks(open.days, typed.left(1));
    QVERIFY(QApplication::focusWidget() != open.days);
    QTest::keyClicks(QApplication::focusWidget(), typed.mid(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // An invalid expected date marks a refusal, so valid rows end here and the rest go on to check
    // the message.
    if (expected.isValid()) {
        QTRY_VERIFY_WITH_TIMEOUT(outcome->done, mirava::test::patienceMs);
        QCOMPARE(outcome->value, std::optional<QDate>(expected));
        return;
    }
    // Gives a wrongly accepted answer the chance to arrive before the outcome is checked.
    QCoreApplication::processEvents();
    QVERIFY(!outcome->done);
    QCOMPARE(picker->typedProblem(), problem);
    auto* message = picker->findChild<QLabel*>(u"typedDateProblem"_s);
    QVERIFY(message && message->isVisible() && message->text() == problem);
    // A refused entry must leave the earlier selection alone, here 1 January 1990.
    QCOMPARE(picker->selectedDate(), options.initial);
    // The confirm button refuses it as well.
    for (QPushButton* button : open.window.findChildren<QPushButton*>()) {
        if (button->text() == options.confirmText)
            QTest::mouseClick(button, Qt::LeftButton);
    }
    QCoreApplication::processEvents();
    QVERIFY(!outcome->done);
    // Escape still works after a refusal and ends the task with no date, so nothing is pending
    // when the window goes.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(outcome->done, mirava::test::patienceMs);
    QVERIFY(!outcome->value.has_value());
}

// The chosen day is a filled circle, not a square: the corners of its cell
// keep the background. With keyboard focus, the ring is drawn round it and
// nowhere else in the grid.
void TestKitDatePicker::chosenDayIsRoundWithItsRing() {
    DatePickerOptions options;
    options.first = QDate(2026, 1, 1);
    options.last = QDate(2026, 12, 31);
    options.initial = QDate(2026, 6, 17);
    OpenPicker open(options);
    QVERIFY(open.picker && open.days);
    QVERIFY(QTest::qWaitForWindowActive(&open.window));
    QTRY_VERIFY_WITH_TIMEOUT(open.days->hasFocus(), mirava::test::patienceMs);
    DatePicker* picker = open.picker;
    QAbstractItemView* days = open.days;
    QWidget& window = open.window;
    // Keyboard navigation: an arrow moves the day and shows the ring.
    QTest::keyClick(days, Qt::Key_Right);
    // Starts on the 17th, so one press to the right gives the 18th, the day looked for in the grid
    // below.
    QCOMPARE(picker->selectedDate(), QDate(2026, 6, 18));
    QCoreApplication::processEvents();
    // The ring here is part of the grid's own painting, so a separate widget named focusRing must
    // be either absent or hidden.
    QVERIFY(!window.findChild<QWidget*>(u"focusRing"_s) ||
            !window.findChild<QWidget*>(u"focusRing"_s)->isVisible());

    // Lives to the end of the test, because QTemporaryDir deletes its folder when destroyed.
    QTemporaryDir scratch;
    QVERIFY(window.grab().save(
        QDir(mirava::test::screenshotFolder(scratch)).filePath(u"date-picker-focus.png"_s)));
    const QImage shot = days->viewport()->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    const QAbstractItemModel* model = days->model();
    QModelIndex chosen;
    // The outer condition stops the search as well, since break leaves just the inner loop.
    for (int row = 1; row < model->rowCount() && !chosen.isValid(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            if (model->data(index).toInt() == 18 && model->flags(index) & Qt::ItemIsEnabled) {
                chosen = index;
                break;
            }
        }
    }
    QVERIFY(chosen.isValid());
    const QRect cell = days->visualRect(chosen);
    // Taken from the calendar's palette, so the comparison follows the fill colour in use.
    const QColor primary = picker->calendar()->palette().color(QPalette::Highlight);
    // Turns a logical point into a device pixel: at a ratio of 2, (10, 5) reads pixel (20, 10).
    auto at = [&](QPoint point) { return QColor(shot.pixel((QPointF(point) * ratio).toPoint())); };
    // Adds up the differences of the three channels, leaving room for smoothing: 10 on each gives
    // 30 and counts as near, 15 on each gives 45 and does not.
    auto near = [](QColor a, QColor b) {
        return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) <
               40;
    };
    // The circle is limited by the shorter side: a cell of 56 by 40 gives 20, so the fill is
    // sampled 13 pixels below the centre, clear of the digits and the ring.
    const int radius = qMin(cell.width(), cell.height()) / 2;
    // Inside the circle, beside the number.
    QVERIFY(near(at(cell.center() + QPoint(0, radius - 7)), primary));
    // One pixel in from two opposite corners, where a filled square would show the primary colour.
    QVERIFY(!near(at(cell.topLeft() + QPoint(1, 1)), primary));
    QVERIFY(!near(at(cell.bottomRight() - QPoint(1, 1)), primary));
    // The ring: accent pixels just outside the circle, above its centre.
    const QColor accent(0x7A, 0x30, 0x45);
    bool ringAbove = false;
    // Tries three pixels along the top edge, for a radius of 20 those 18 to 20 above the centre.
    // One match is enough, as rounding may shift the ring slightly.
    for (int dy = radius - 2; dy <= radius; ++dy)
        ringAbove = ringAbove || near(at(cell.center() - QPoint(0, dy)), accent);
    QVERIFY(ringAbove);
    // Closes the dialog so that the tracked task ends before the window is destroyed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(open.outcome->done, mirava::test::patienceMs);
}

QTEST_MAIN(TestKitDatePicker)
#include "tst_kit_date_picker.moc"
