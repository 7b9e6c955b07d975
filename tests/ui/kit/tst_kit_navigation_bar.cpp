#include "kit/navigation_bar.h"

#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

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

private:
    static QList<NavigationDestination> destinations(const QStringList& labels);
    NavigationBar* m_bar = nullptr;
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
    m_bar = new NavigationBar;
    m_bar->setDestinations(destinations({u"Сегодня"_s, u"Цикл"_s, u"Пара"_s, u"Профиль"_s}));
    m_bar->resize(480, NavigationBar::barHeight);
    m_bar->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_bar));
}

void TestKitNavigationBar::cleanup() {
    delete m_bar;
}

void TestKitNavigationBar::buttonsCarryLabelsAsAccessibleNames() {
    QCOMPARE(m_bar->height(), 80);
    QCOMPARE(m_bar->count(), 4);
    const QStringList expected{u"Сегодня"_s, u"Цикл"_s, u"Пара"_s, u"Профиль"_s};
    for (int i = 0; i < m_bar->count(); ++i) {
        QCOMPARE(m_bar->button(i)->accessibleName(), expected[i]);
        QVERIFY(m_bar->button(i)->focusPolicy() & Qt::TabFocus);
    }
    QCOMPARE(m_bar->currentIndex(), 0);
    QVERIFY(m_bar->button(0)->isSelected());
}

void TestKitNavigationBar::clickSelectsAndSignals() {
    QSignalSpy spy(m_bar, &NavigationBar::destinationSelected);
    QTest::mouseClick(m_bar->button(2), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 2);
    QCOMPARE(m_bar->currentIndex(), 2);
    QVERIFY(m_bar->button(2)->isSelected());
    QVERIFY(!m_bar->button(0)->isSelected());
    // Choosing the selected destination again keeps it selected.
    QTest::mouseClick(m_bar->button(2), Qt::LeftButton);
    QVERIFY(m_bar->button(2)->isSelected());
    QCOMPARE(spy.count(), 2);
}

void TestKitNavigationBar::keyboardMovesAndSelects() {
    QSignalSpy spy(m_bar, &NavigationBar::destinationSelected);
    m_bar->activateWindow();
    m_bar->button(0)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), m_bar->button(2));
    QCOMPARE(spy.count(), 0); // moving the focus does not choose
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(m_bar->currentIndex(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), m_bar->button(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toInt(), 1);
    QCOMPARE(m_bar->currentIndex(), 1);
    // The ends do not wrap around.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), m_bar->button(0));
}

void TestKitNavigationBar::settingIndexFromCodeDoesNotSignal() {
    QSignalSpy spy(m_bar, &NavigationBar::destinationSelected);
    m_bar->setCurrentIndex(3);
    QVERIFY(m_bar->button(3)->isSelected());
    QCOMPARE(spy.count(), 0);
    m_bar->setCurrentIndex(9);
    QCOMPARE(m_bar->currentIndex(), 3);
}

void TestKitNavigationBar::fewerDestinationsKeepIndexInRange() {
    m_bar->setCurrentIndex(3);
    m_bar->setDestinations(destinations({u"Сегодня"_s, u"Профиль"_s}));
    QCOMPARE(m_bar->count(), 2);
    QCOMPARE(m_bar->currentIndex(), 1);
    QVERIFY(m_bar->button(1)->isSelected());
    QSignalSpy spy(m_bar, &NavigationBar::destinationSelected);
    QTest::mouseClick(m_bar->button(0), Qt::LeftButton);
    QCOMPARE(spy.at(0).at(0).toInt(), 0);
}

void TestKitNavigationBar::relabelKeepsFocus() {
    m_bar->activateWindow();
    m_bar->button(1)->setFocus();
    m_bar->setCurrentIndex(1);
    m_bar->setDestinations(destinations({u"Сегодня"_s, u"Анна"_s, u"Пара"_s, u"Профиль"_s}));
    QCOMPARE(QApplication::focusWidget(), m_bar->button(1));
    QCOMPARE(m_bar->button(1)->accessibleName(), u"Анна"_s);
    QVERIFY(m_bar->button(1)->isSelected());
}

QTEST_MAIN(TestKitNavigationBar)
#include "tst_kit_navigation_bar.moc"
