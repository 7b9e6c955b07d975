/*
 * Checks that a switch toggles by Space and by click, ignores keys when disabled, and tells
 * accessibility tools its name and state. The first test needs an active window for its input; the
 * second queries the accessible interface without showing the widget.
 */
#include "kit/switch.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

using namespace mirava;
using namespace Qt::StringLiterals;

class TestKitSwitch : public QObject {
    Q_OBJECT

private slots:
    void togglesByKeyboardAndClick();
    void reportsCheckableStateToAccessibility();
};

void TestKitSwitch::togglesByKeyboardAndClick() {
    Switch toggle;
    toggle.setAccessibleName(u"Цикл"_s);
    toggle.show();
    QVERIFY(QTest::qWaitForWindowActive(&toggle));
    QCOMPARE(toggle.size(), QSize(60, 40)); // 52×32 track with room for the focus halo
    QSignalSpy spy(&toggle, &QAbstractButton::toggled);
    toggle.setFocus();
    QTest::keyClick(&toggle, Qt::Key_Space);
    QVERIFY(toggle.isChecked());
    QTest::mouseClick(&toggle, Qt::LeftButton);
    QVERIFY(!toggle.isChecked());
    // One signal for each change, on then off; the spy was attached before the first key press.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QCOMPARE(spy.at(1).at(0).toBool(), false);
    toggle.setEnabled(false);
    QTest::keyClick(&toggle, Qt::Key_Space);
    // The switch was off before it was disabled, so an accepted key press would have turned it on.
    QVERIFY(!toggle.isChecked());
}

void TestKitSwitch::reportsCheckableStateToAccessibility() {
    Switch toggle;
    toggle.setAccessibleName(u"Защищённое подключение"_s);
    toggle.setChecked(true);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&toggle);
    QVERIFY(face);
    QCOMPARE(face->text(QAccessible::Name), u"Защищённое подключение"_s);
    QVERIFY(face->state().checkable);
    QVERIFY(face->state().checked);
    toggle.setChecked(false);
    // The same interface is asked again, so the state must be read live from the widget and not
    // kept from the first query.
    QVERIFY(!face->state().checked);
}

QTEST_MAIN(TestKitSwitch)
#include "tst_kit_switch.moc"
