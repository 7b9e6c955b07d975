#include "kit/navigation_bar.h"

#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace mirava;
using namespace Qt::StringLiterals;

class TestKitNavigationBar : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void buttonsCarryLabelsAsAccessibleNames();
    void clickSelectsAndSignals();
    void keyboardMovesAndSelects();
    void settingIndexFromCodeDoesNotSignal();
    void fewerDestinationsKeepIndexInRange();
    void relabelKeepsFocus();
    void tabTreatsTheBarAsOneStop();

private:
    static QList<NavigationDestination> destinations(const QStringList& labels);
    NavigationBar* bar_ = nullptr;
};

QList<NavigationDestination> TestKitNavigationBar::destinations(const QStringList& labels) {
    QPixmap dot(24, 24);
    dot.fill(Qt::darkRed);
    QList<NavigationDestination> list;
    for (const QString& label : labels)
        list.append({QIcon(dot), QIcon(), label});
    return list;
}

void TestKitNavigationBar::init() {
    bar_ = new NavigationBar;
    bar_->setDestinations(destinations({u"Сегодня"_s, u"Цикл"_s, u"Пара"_s, u"Профиль"_s}));
    bar_->resize(480, NavigationBar::barHeight);
    bar_->show();
    QVERIFY(QTest::qWaitForWindowExposed(bar_));
}

void TestKitNavigationBar::cleanup() {
    delete bar_;
}

void TestKitNavigationBar::buttonsCarryLabelsAsAccessibleNames() {
    QCOMPARE(bar_->height(), 80);
    QCOMPARE(bar_->count(), 4);
    const QStringList expected{u"Сегодня"_s, u"Цикл"_s, u"Пара"_s, u"Профиль"_s};
    for (int i = 0; i < bar_->count(); ++i) {
        QCOMPARE(bar_->button(i)->accessibleName(), expected[i]);
        // Tab stops at the selected destination only.
        QCOMPARE(bool(bar_->button(i)->focusPolicy() & Qt::TabFocus), i == 0);
        QVERIFY(bar_->button(i)->focusPolicy() & Qt::ClickFocus);
    }
    QCOMPARE(bar_->currentIndex(), 0);
    QVERIFY(bar_->button(0)->isSelected());
}

void TestKitNavigationBar::clickSelectsAndSignals() {
    QSignalSpy spy(bar_, &NavigationBar::destinationSelected);
    QTest::mouseClick(bar_->button(2), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 2);
    QCOMPARE(bar_->currentIndex(), 2);
    QVERIFY(bar_->button(2)->isSelected());
    QVERIFY(!bar_->button(0)->isSelected());
    // Choosing the selected destination again keeps it selected.
    QTest::mouseClick(bar_->button(2), Qt::LeftButton);
    QVERIFY(bar_->button(2)->isSelected());
    QCOMPARE(spy.count(), 2);
}

void TestKitNavigationBar::keyboardMovesAndSelects() {
    QSignalSpy spy(bar_, &NavigationBar::destinationSelected);
    bar_->activateWindow();
    bar_->button(0)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), bar_->button(2));
    QCOMPARE(spy.count(), 0); // moving the focus does not choose
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(bar_->currentIndex(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), bar_->button(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toInt(), 1);
    QCOMPARE(bar_->currentIndex(), 1);
    // The ends do not wrap around.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), bar_->button(0));
}

void TestKitNavigationBar::settingIndexFromCodeDoesNotSignal() {
    QSignalSpy spy(bar_, &NavigationBar::destinationSelected);
    bar_->setCurrentIndex(3);
    QVERIFY(bar_->button(3)->isSelected());
    QCOMPARE(spy.count(), 0);
    bar_->setCurrentIndex(9);
    QCOMPARE(bar_->currentIndex(), 3);
}

void TestKitNavigationBar::fewerDestinationsKeepIndexInRange() {
    bar_->setCurrentIndex(3);
    bar_->setDestinations(destinations({u"Сегодня"_s, u"Профиль"_s}));
    QCOMPARE(bar_->count(), 2);
    QCOMPARE(bar_->currentIndex(), 1);
    QVERIFY(bar_->button(1)->isSelected());
    QSignalSpy spy(bar_, &NavigationBar::destinationSelected);
    QTest::mouseClick(bar_->button(0), Qt::LeftButton);
    QCOMPARE(spy.at(0).at(0).toInt(), 0);
}

void TestKitNavigationBar::relabelKeepsFocus() {
    bar_->activateWindow();
    bar_->button(1)->setFocus();
    bar_->setCurrentIndex(1);
    bar_->setDestinations(destinations({u"Сегодня"_s, u"Анна"_s, u"Пара"_s, u"Профиль"_s}));
    QCOMPARE(QApplication::focusWidget(), bar_->button(1));
    QCOMPARE(bar_->button(1)->accessibleName(), u"Анна"_s);
    QVERIFY(bar_->button(1)->isSelected());
}

// Between two buttons, Tab enters the bar at the selected destination and
// leaves it with the next press; once the arrows have moved the focus, the
// bar is entered where the focus was left.
void TestKitNavigationBar::tabTreatsTheBarAsOneStop() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QPushButton(u"До"_s);
    auto* bar = new NavigationBar;
    bar->setDestinations(destinations({u"Сегодня"_s, u"Цикл"_s, u"Пара"_s}));
    bar->setCurrentIndex(1);
    auto* after = new QPushButton(u"После"_s);
    layout->addWidget(before);
    layout->addWidget(bar);
    layout->addWidget(after);
    window.resize(480, 240);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus(Qt::TabFocusReason);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), bar->button(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), after);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), bar->button(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), bar->button(2));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), before);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), bar->button(2));
    QCOMPARE(bar->currentIndex(), 1); // moving the focus chose nothing
}

QTEST_MAIN(TestKitNavigationBar)
#include "tst_kit_navigation_bar.moc"
