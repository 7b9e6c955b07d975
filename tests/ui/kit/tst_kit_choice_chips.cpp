/*
 * Drives a row of selectable chips with mouse clicks and the Space key, and compares the selection
 * and the count of change signals with a table of taps for both modes. A second test sets the
 * selection from code, then checks the layout at a narrow width.
 */
#include "kit/choice_chips.h"

#include <QSignalSpy>
#include <QTest>

using namespace mirava;
using namespace Qt::StringLiterals;

using Mode = ChoiceChips::Mode;

class TestKitChoiceChips : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls the _data slot first, then runs the slot of the same name once for each row.
    void tapsChangeSelection_data();
    void tapsChangeSelection();
    void wrapsOntoNextLine();
};

void TestKitChoiceChips::tapsChangeSelection_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QList<int>>("taps");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<int>("changes");
    QTest::newRow("single: last tap wins")
        << Mode::Single << QList<int>{0, 2} << QList<int>{2} << 2;
    QTest::newRow("single: tapping the selected keeps it")
        << Mode::Single << QList<int>{1, 1} << QList<int>{1} << 1;
    QTest::newRow("multiple: taps add")
        << Mode::Multiple << QList<int>{2, 0} << QList<int>{0, 2} << 2;
    QTest::newRow("multiple: second tap removes")
        << Mode::Multiple << QList<int>{1, 2, 1} << QList<int>{2} << 3;
}

void TestKitChoiceChips::tapsChangeSelection() {
    QFETCH(Mode, mode);
    QFETCH(QList<int>, taps);
    QFETCH(QList<int>, expected);
    QFETCH(int, changes);
    ChoiceChips chips({u"1. Яндекс"_s, u"2. Озон"_s, u"3. Тинькофф"_s}, mode);
    chips.resize(400, 100);
    chips.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chips));
    QCOMPARE(chips.selectedIndexes(), QList<int>{});
    // Attached before the first tap, so the count covers the taps alone: in single mode, tapping
    // chip 1 twice gives one signal.
    QSignalSpy spy(&chips, &ChoiceChips::selectionChanged);
    for (int tap : taps)
        QTest::mouseClick(chips.chip(tap), Qt::LeftButton);
    QCOMPARE(chips.selectedIndexes(), expected);
    QCOMPARE(spy.count(), changes);
    // The keyboard path: Space on a focused chip.
    const bool before = chips.chip(0)->isChecked();
    chips.chip(0)->setFocus();
    QTest::keyClick(chips.chip(0), Qt::Key_Space);
    // Space selects in single mode whatever the state before, but toggles in multiple mode.
    QCOMPARE(chips.chip(0)->isChecked(), mode == Mode::Single || !before);
}

void TestKitChoiceChips::wrapsOntoNextLine() {
    ChoiceChips chips({u"Первый вариант"_s, u"Второй вариант"_s, u"Третий вариант"_s},
                      Mode::Single);
    chips.setSelectedIndex(1);
    QCOMPARE(chips.selectedIndex(), 1);
    // The height is asked for the same width, so a chip that wraps must still fit inside.
    chips.resize(200, chips.heightForWidth(200));
    chips.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chips));
    QVERIFY(chips.chip(1)->y() > chips.chip(0)->y());
    QVERIFY(chips.chip(2)->geometry().bottom() <= chips.height());
    QCOMPARE(chips.chip(0)->accessibleName(), u"Первый вариант"_s);
}

QTEST_MAIN(TestKitChoiceChips)
#include "tst_kit_choice_chips.moc"
