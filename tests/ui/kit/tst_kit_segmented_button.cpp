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
    SegmentedButton* button_ = nullptr;
};

void TestKitSegmentedButton::init() {
    button_ = new SegmentedButton(QStringList{u"Мужчина"_s, u"Женщина"_s});
    button_->resize(320, 40);
    button_->show();
    QVERIFY(QTest::qWaitForWindowActive(button_));
}

void TestKitSegmentedButton::cleanup() {
    delete button_;
}

void TestKitSegmentedButton::startsWithNoneThenKeyboardPicks() {
    QSignalSpy spy(button_, &SegmentedButton::currentIndexChanged);
    QCOMPARE(button_->currentIndex(), -1);
    QVERIFY(!button_->segment(0)->isChecked());
    QVERIFY(!button_->segment(1)->isChecked());
    QCOMPARE(button_->segment(1)->accessibleName(), u"Женщина"_s);

    button_->segment(0)->setFocus();
    QCOMPARE(spy.count(), 0); // focus alone picks nothing
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), button_->segment(1));
    QCOMPARE(button_->currentIndex(), 1);
    QCOMPARE(spy.count(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right); // no wrap at the end
    QCOMPARE(button_->currentIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QCOMPARE(button_->currentIndex(), 0);
    QVERIFY(button_->segment(0)->isChecked());
    QVERIFY(!button_->segment(1)->isChecked());
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toInt(), 0);
}

void TestKitSegmentedButton::clickPicksAndRepeatKeepsSelection() {
    QSignalSpy spy(button_, &SegmentedButton::currentIndexChanged);
    QTest::mouseClick(button_->segment(1), Qt::LeftButton);
    QCOMPARE(button_->currentIndex(), 1);
    QTest::mouseClick(button_->segment(1), Qt::LeftButton);
    QCOMPARE(button_->currentIndex(), 1);
    QVERIFY(button_->segment(1)->isChecked());
    QCOMPARE(spy.count(), 1);
    button_->segment(0)->setFocus();
    QTest::keyClick(button_->segment(0), Qt::Key_Space);
    QCOMPARE(button_->currentIndex(), 0);
    QCOMPARE(spy.count(), 2);
}

QTEST_MAIN(TestKitSegmentedButton)
#include "tst_kit_segmented_button.moc"
