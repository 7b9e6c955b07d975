#include "kit/date_picker.h"
#include "kit/modal_dialog.h"
#include "support/patience.h"
#include "task_outcome.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>

using namespace mirava;
using namespace Qt::StringLiterals;

using Answer = std::optional<QDate>;

class TestKitDatePicker : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void initialDateIsClamped_data();
    void initialDateIsClamped();
    void confirmReturnsPickedDate();
    void cancelReturnsNothing();
    void keyboardStaysWithinRange();
};

void TestKitDatePicker::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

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
    picker.setSelectedDate(QDate(1800, 1, 1));
    QCOMPARE(picker.selectedDate(), options.first);
}

void TestKitDatePicker::confirmReturnsPickedDate() {
    QWidget window;
    window.resize(480, 900);
    window.show();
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
    QVERIFY(std::any_of(labels.begin(), labels.end(),
                        [](QLabel* label) { return label->text() == u"1 января 1990"_s; }));
    picker->setSelectedDate(QDate(1990, 3, 7));
    QPushButton* save = nullptr;
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->text() == u"Сохранить"_s)
            save = button;
    }
    QVERIFY(save);
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(outcome->done, mirava::test::patienceMs);
    QCOMPARE(outcome->value, std::optional<QDate>(QDate(1990, 3, 7)));
}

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
    QTRY_VERIFY_WITH_TIMEOUT(outcome->done, mirava::test::patienceMs);
    QVERIFY(!outcome->value.has_value());
}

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
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(outcome->done, mirava::test::patienceMs);
    QCOMPARE(outcome->value, std::optional<QDate>(QDate(2026, 12, 15)));
}

QTEST_MAIN(TestKitDatePicker)
#include "tst_kit_date_picker.moc"
