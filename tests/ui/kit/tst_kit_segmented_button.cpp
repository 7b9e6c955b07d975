/*
 * Checks a two-segment button: nothing is chosen at first, arrow keys move focus and choice
 * together, and a click or Space picks a segment. A fresh button is made and activated before each
 * test and deleted after it, so no selection carries over. A signal spy counts the changes, which
 * shows that repeating a choice is silent.
 */
#include "kit/segmented_button.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace mirava;
using namespace Qt::StringLiterals;

class TestKitSegmentedButton : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startsWithNoneThenKeyboardPicks();
    void clickPicksAndRepeatKeepsSelection();

private:
    // Has no parent widget, so `cleanup` must delete it.
    SegmentedButton* m_button = nullptr;
};

void TestKitSegmentedButton::init() {
    m_button = new SegmentedButton(QStringList{u"Мужчина"_s, u"Женщина"_s});
    m_button->resize(320, 40);
    m_button->show();
    // Keyboard focus needs an active window; exposure alone would leave `focusWidget()`
    // unreliable.
    QVERIFY(QTest::qWaitForWindowActive(m_button));
}

void TestKitSegmentedButton::cleanup() {
    delete m_button;
}

void TestKitSegmentedButton::startsWithNoneThenKeyboardPicks() {
    QSignalSpy spy(m_button, &SegmentedButton::currentIndexChanged);
    QCOMPARE(m_button->currentIndex(), -1);
    QVERIFY(!m_button->segment(0)->isChecked());
    QVERIFY(!m_button->segment(1)->isChecked());
    QCOMPARE(m_button->segment(1)->accessibleName(), u"Женщина"_s);

    m_button->segment(0)->setFocus();
    QCOMPARE(spy.count(), 0); // focus alone picks nothing
    // Keys go to whatever has focus at the moment, because each arrow press may have moved it to
    // another segment.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), m_button->segment(1));
    QCOMPARE(m_button->currentIndex(), 1);
    QCOMPARE(spy.count(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right); // no wrap at the end
    QCOMPARE(m_button->currentIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QCOMPARE(m_button->currentIndex(), 0);
    QVERIFY(m_button->segment(0)->isChecked());
    QVERIFY(!m_button->segment(1)->isChecked());
    // Three arrow presses give two signals: right to 1, right again with no change, left to 0.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toInt(), 0);
}

void TestKitSegmentedButton::clickPicksAndRepeatKeepsSelection() {
    QSignalSpy spy(m_button, &SegmentedButton::currentIndexChanged);
    QTest::mouseClick(m_button->segment(1), Qt::LeftButton);
    QCOMPARE(m_button->currentIndex(), 1);
    // A second click on a checked segment must neither uncheck it nor emit again, so the count
    // stays 1.
    QTest::mouseClick(m_button->segment(1), Qt::LeftButton);
    QCOMPARE(m_button->currentIndex(), 1);
    QVERIFY(m_button->segment(1)->isChecked());
    QCOMPARE(spy.count(), 1);
    m_button->segment(0)->setFocus();
    QTest::keyClick(m_button->segment(0), Qt::Key_Space);
    QCOMPARE(m_button->currentIndex(), 0);
    QCOMPARE(spy.count(), 2);
}

QTEST_MAIN(TestKitSegmentedButton)
#include "tst_kit_segmented_button.moc"
