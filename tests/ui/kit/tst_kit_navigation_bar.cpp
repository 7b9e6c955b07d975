#include "kit/navigation_bar.h"
#include "kit/page.h"
#include "theme/application_theme.h"
#include "theme/mirava_theme.h"

#include <QApplication>
#include <QImage>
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
    void initTestCase();
    void init();
    void cleanup();
    void buttonsCarryLabelsAsAccessibleNames();
    void clickSelectsAndSignals();
    void keyboardMovesAndSelects();
    void settingIndexFromCodeDoesNotSignal();
    void fewerDestinationsKeepIndexInRange();
    void relabelKeepsFocus();
    void tabTreatsTheBarAsOneStop();
    void everyPillIsWholeInANarrowBar_data();
    void everyPillIsWholeInANarrowBar();
    void labelsAreAllShownOrAllToolTips_data();
    void labelsAreAllShownOrAllToolTips();
    void wideWindowsKeepTheItemsInThePageColumn();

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

// Every destination the shell can show, in its order.
const QStringList everyLabel{u"Сегодня"_s, u"Ассистент"_s, u"Карьера"_s, u"Цикл"_s,
                             u"Связь"_s,   u"Пара"_s,      u"Профиль"_s};
const QStringList sixLabels{u"Сегодня"_s, u"Ассистент"_s, u"Карьера"_s,
                            u"Цикл"_s,    u"Пара"_s,      u"Профиль"_s};

bool near(const QColor& a, const QColor& b) {
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) <= 6;
}

void TestKitNavigationBar::initTestCase() {
    theme::applyApplicationTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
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

void TestKitNavigationBar::everyPillIsWholeInANarrowBar_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("six at 360") << 360 << sixLabels;
    QTest::newRow("seven at 360") << 360 << everyLabel;
    QTest::newRow("seven at 480") << 480 << everyLabel;
    QTest::newRow("four at 360") << 360 << everyLabel.mid(3);
}

// The selected pill is drawn whole: rounded ends clear of the button's edges,
// wide enough to hold the icon with room on both sides.
void TestKitNavigationBar::everyPillIsWholeInANarrowBar() {
    QFETCH(int, width);
    QFETCH(QStringList, labels);
    bar_->setDestinations(destinations(labels));
    bar_->resize(width, NavigationBar::barHeight);
    const QColor pill = theme::color(theme::scheme().secondaryContainer);
    for (int i = 0; i < bar_->count(); ++i) {
        bar_->setCurrentIndex(i);
        NavigationButton* button = bar_->button(i);
        const QImage image = button->grab().toImage();
        const int row = int(button->pillRect().center().y());
        // The icon covers the pill's middle; look along its row from each end.
        int left = 0;
        while (left < image.width() && !near(image.pixelColor(left, row), pill))
            ++left;
        int right = image.width() - 1;
        while (right >= 0 && !near(image.pixelColor(right, row), pill))
            --right;
        QVERIFY2(left >= 2 && right <= image.width() - 3,
                 qPrintable(
                     u"pill %1…%2 in a button %3 wide"_s.arg(left).arg(right).arg(image.width())));
        QVERIFY2(right - left + 1 >= 24 + 2 * 6,
                 qPrintable(u"pill %1 wide"_s.arg(right - left + 1)));
    }
}

void TestKitNavigationBar::labelsAreAllShownOrAllToolTips_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<bool>("shown");
    QTest::newRow("four short ones at 480") << 480 << everyLabel.mid(3) << true;
    QTest::newRow("every one at 1280") << 1280 << everyLabel << true;
    QTest::newRow("every one at 360") << 360 << everyLabel << false;
    QTest::newRow("a long assistant name at 480")
        << 480
        << QStringList{u"Сегодня"_s, u"Аполлинария Серафима"_s, u"Цикл"_s, u"Пара"_s, u"Профиль"_s}
        << false;
}

void TestKitNavigationBar::labelsAreAllShownOrAllToolTips() {
    QFETCH(int, width);
    QFETCH(QStringList, labels);
    QFETCH(bool, shown);
    bar_->setDestinations(destinations(labels));
    bar_->resize(width, NavigationBar::barHeight);
    QCOMPARE(bar_->labelsShown(), shown);
    for (int i = 0; i < bar_->count(); ++i) {
        NavigationButton* button = bar_->button(i);
        QCOMPARE(button->accessibleName(), labels[i]);
        QCOMPARE(button->isLabelShown(), shown);
        QCOMPARE(button->font().pixelSize(), 12);
        // What is drawn under the pill (and its focus ring): the whole label,
        // or nothing.
        const QImage image = button->grab().toImage();
        const QColor background = image.pixelColor(0, 0);
        const int below = int(button->pillRect().bottom()) + 6;
        int inked = 0;
        for (int y = below; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked += near(image.pixelColor(x, y), background) ? 0 : 1;
        if (shown) {
            QVERIFY(button->toolTip().isEmpty());
            QVERIFY(button->fontMetrics().horizontalAdvance(labels[i]) <= button->width() - 4);
            QVERIFY(inked > 0);
        } else {
            QCOMPARE(button->toolTip(), labels[i]);
            QCOMPARE(inked, 0);
        }
    }
}

void TestKitNavigationBar::wideWindowsKeepTheItemsInThePageColumn() {
    bar_->setDestinations(destinations(everyLabel));
    bar_->resize(1920, NavigationBar::barHeight);
    const int left = bar_->button(0)->geometry().left();
    const int right = bar_->button(bar_->count() - 1)->geometry().right();
    QVERIFY(right - left + 1 <= Page::maxColumnWidth);
    QVERIFY(qAbs((left + right + 1) / 2 - 1920 / 2) <= 1);
    for (int i = 1; i < bar_->count(); ++i)
        QVERIFY(qAbs(bar_->button(i)->width() - bar_->button(0)->width()) <= 1);
    // The bar's own background still spans the window.
    const QImage image = bar_->grab().toImage();
    QCOMPARE(image.pixelColor(4, 40), theme::color(theme::scheme().surfaceContainer));
    QCOMPARE(image.pixelColor(1915, 40), theme::color(theme::scheme().surfaceContainer));
}

QTEST_MAIN(TestKitNavigationBar)
#include "tst_kit_navigation_bar.moc"
