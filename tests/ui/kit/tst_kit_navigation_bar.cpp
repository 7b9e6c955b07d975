/*
 * Drives a navigation bar by mouse, keys and direct calls, and checks its selection, signals,
 * focus and painted pixels. Tests start from a fresh bar with four destinations, 480 px wide, and
 * swap the labels or the width where they need to; the Tab test builds its own bar between two
 * buttons. Selection and keyboard focus are separate states: arrows move the focus, while a click,
 * Enter or Space chooses and emits destinationSelected. The pixel tests compare grabbed images
 * with theme colours, so the theme is applied before the first bar is made.
 */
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
    // Made by init() and deleted by cleanup(), for every test function and every data row.
    NavigationBar* m_bar = nullptr;
};

// Gives each label the same 24 px dot as its icon. The order is kept, so a label's index in the
// list is also the index of its button.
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
// The list above without its fifth entry.
const QStringList sixLabels{u"Сегодня"_s, u"Ассистент"_s, u"Карьера"_s,
                            u"Цикл"_s,    u"Пара"_s,      u"Профиль"_s};

// Allows a sum of channel differences up to 6, which absorbs rounding in painting. A colour off by
// 2 in each channel still matches; one off by 3 in each gives 9 and does not.
bool near(const QColor& a, const QColor& b) {
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) <= 6;
}

void TestKitNavigationBar::initTestCase() {
    // QTEST_MAIN creates a QApplication, so the cast does not give null here.
    theme::applyApplicationTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
}

void TestKitNavigationBar::init() {
    m_bar = new NavigationBar;
    m_bar->setDestinations(destinations({u"Сегодня"_s, u"Цикл"_s, u"Пара"_s, u"Профиль"_s}));
    m_bar->resize(480, NavigationBar::barHeight);
    m_bar->show();
    // Being exposed is enough for mouse clicks and grabs. Tests that follow the keyboard focus ask
    // for activation themselves.
    QVERIFY(QTest::qWaitForWindowExposed(m_bar));
}

void TestKitNavigationBar::cleanup() {
    delete m_bar;
}

void TestKitNavigationBar::buttonsCarryLabelsAsAccessibleNames() {
    // The plain number pins the value of barHeight, which init() used for the size.
    QCOMPARE(m_bar->height(), 80);
    QCOMPARE(m_bar->count(), 4);
    const QStringList expected{u"Сегодня"_s, u"Цикл"_s, u"Пара"_s, u"Профиль"_s};
    for (int i = 0; i < m_bar->count(); ++i) {
        QCOMPARE(m_bar->button(i)->accessibleName(), expected[i]);
        // Tab stops at the selected destination only.
        QCOMPARE(bool(m_bar->button(i)->focusPolicy() & Qt::TabFocus), i == 0);
        // The destinations that Tab passes over can still take the focus from a click.
        QVERIFY(m_bar->button(i)->focusPolicy() & Qt::ClickFocus);
    }
    QCOMPARE(m_bar->currentIndex(), 0);
    QVERIFY(m_bar->button(0)->isSelected());
}

void TestKitNavigationBar::clickSelectsAndSignals() {
    QSignalSpy spy(m_bar, &NavigationBar::destinationSelected);
    QTest::mouseClick(m_bar->button(2), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    // The first argument of the first emission, which is the index of the chosen destination.
    QCOMPARE(spy.at(0).at(0).toInt(), 2);
    QCOMPARE(m_bar->currentIndex(), 2);
    QVERIFY(m_bar->button(2)->isSelected());
    QVERIFY(!m_bar->button(0)->isSelected());
    // Choosing the selected destination again keeps it selected.
    QTest::mouseClick(m_bar->button(2), Qt::LeftButton);
    QVERIFY(m_bar->button(2)->isSelected());
    // Choosing the selected destination again emits the signal again, so a receiver must be ready
    // for an index that has not changed.
    QCOMPARE(spy.count(), 2);
}

void TestKitNavigationBar::keyboardMovesAndSelects() {
    QSignalSpy spy(m_bar, &NavigationBar::destinationSelected);
    // init() waited only for exposure, and key focus needs an active window.
    m_bar->activateWindow();
    m_bar->button(0)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), m_bar->button(2));
    QCOMPARE(spy.count(), 0); // moving the focus does not choose
    // The focus stands on button 2 while button 0 is still selected, so this shows that Enter
    // chooses the focused button.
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
    // The press before this one led from button 1 to button 0. If the ends were joined, this one
    // would land on button 3.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), m_bar->button(0));
}

void TestKitNavigationBar::settingIndexFromCodeDoesNotSignal() {
    QSignalSpy spy(m_bar, &NavigationBar::destinationSelected);
    m_bar->setCurrentIndex(3);
    QVERIFY(m_bar->button(3)->isSelected());
    QCOMPARE(spy.count(), 0);
    // The bar has four destinations, so 9 is out of range. The index stays at 3, the last one.
    m_bar->setCurrentIndex(9);
    QCOMPARE(m_bar->currentIndex(), 3);
}

void TestKitNavigationBar::fewerDestinationsKeepIndexInRange() {
    m_bar->setCurrentIndex(3);
    // Index 3 no longer exists in a list of two, so the selection has to move to the last index
    // left, which is 1.
    m_bar->setDestinations(destinations({u"Сегодня"_s, u"Профиль"_s}));
    QCOMPARE(m_bar->count(), 2);
    QCOMPARE(m_bar->currentIndex(), 1);
    QVERIFY(m_bar->button(1)->isSelected());
    // Made after the list was shortened, so the first emission it records comes from the click
    // below.
    QSignalSpy spy(m_bar, &NavigationBar::destinationSelected);
    QTest::mouseClick(m_bar->button(0), Qt::LeftButton);
    QCOMPARE(spy.at(0).at(0).toInt(), 0);
}

void TestKitNavigationBar::relabelKeepsFocus() {
    m_bar->activateWindow();
    m_bar->button(1)->setFocus();
    m_bar->setCurrentIndex(1);
    // The number of destinations stays at four and only the label at index 1 changes, as when the
    // user renames something. Neither the focus nor the selection may be lost over that.
    m_bar->setDestinations(destinations({u"Сегодня"_s, u"Анна"_s, u"Пара"_s, u"Профиль"_s}));
    QCOMPARE(QApplication::focusWidget(), m_bar->button(1));
    QCOMPARE(m_bar->button(1)->accessibleName(), u"Анна"_s);
    QVERIFY(m_bar->button(1)->isSelected());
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
    // The middle one is selected, so that entering at the selected destination can be told from
    // entering at the first or the last.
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

    // Coming from behind, the bar is also entered at the selected button 1 and not at its last
    // button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), bar->button(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), bar->button(2));
    // Leaves the bar in one press from button 2, without stopping at buttons 1 and 0 on the way.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), before);
    // Moving the focus chose nothing: Tab comes back to the selected one.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), bar->button(1));
    QCOMPARE(bar->currentIndex(), 1);
}

void TestKitNavigationBar::everyPillIsWholeInANarrowBar_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("six at 360") << 360 << sixLabels;
    // The hardest row: seven buttons in 360 px get about 51 px each, so a pill 64 px wide would
    // not fit and has to be narrower.
    QTest::newRow("seven at 360") << 360 << everyLabel;
    QTest::newRow("seven at 480") << 480 << everyLabel;
    // mid(3) takes the labels from index 3 to the end, which are the last four.
    QTest::newRow("four at 360") << 360 << everyLabel.mid(3);
}

// The selected pill is drawn whole: rounded ends clear of the button's edges,
// wide enough to hold the icon with room on both sides.
void TestKitNavigationBar::everyPillIsWholeInANarrowBar() {
    QFETCH(int, width);
    QFETCH(QStringList, labels);
    m_bar->setDestinations(destinations(labels));
    m_bar->resize(width, NavigationBar::barHeight);
    const QColor pill = theme::color(theme::scheme().secondaryContainer);
    for (int i = 0; i < m_bar->count(); ++i) {
        // The pill is drawn for the selected destination, so each one is selected in turn before
        // its button is grabbed.
        m_bar->setCurrentIndex(i);
        NavigationButton* button = m_bar->button(i);
        const QImage image = button->grab().toImage();
        // The rounded ends reach furthest out at half the pill's height, so a scan along this row
        // finds its full width.
        const int row = int(button->pillRect().center().y());
        // The icon covers the pill's middle; look along its row from each end.
        int left = 0;
        // When no pixel has the pill's colour, left ends at the image's width and right at -1. The
        // pill's width then comes out negative and fails the second check below.
        while (left < image.width() && !near(image.pixelColor(left, row), pill))
            ++left;
        int right = image.width() - 1;
        while (right >= 0 && !near(image.pixelColor(right, row), pill))
            --right;
        // Two pixels must be free at either end: in a button 51 px wide the pill lies within
        // pixels 2 to 48.
        QVERIFY2(left >= 2 && right <= image.width() - 3,
                 qPrintable(
                     u"pill %1…%2 in a button %3 wide"_s.arg(left).arg(right).arg(image.width())));
        // The 24 px icon with 6 px on each side makes at least 36.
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
    // Five destinations at 480 px have about 96 px each. One label that does not fit hides all
    // five, even though the others are short.
    QTest::newRow("a long assistant name at 480")
        << 480
        << QStringList{u"Сегодня"_s, u"Аполлинария Серафима"_s, u"Цикл"_s, u"Пара"_s, u"Профиль"_s}
        << false;
}

void TestKitNavigationBar::labelsAreAllShownOrAllToolTips() {
    QFETCH(int, width);
    QFETCH(QStringList, labels);
    QFETCH(bool, shown);
    m_bar->setDestinations(destinations(labels));
    m_bar->resize(width, NavigationBar::barHeight);
    QCOMPARE(m_bar->labelsShown(), shown);
    for (int i = 0; i < m_bar->count(); ++i) {
        NavigationButton* button = m_bar->button(i);
        // The accessible name stays when the label is not drawn, so assistive tools can still tell
        // the buttons apart.
        QCOMPARE(button->accessibleName(), labels[i]);
        QCOMPARE(button->isLabelShown(), shown);
        // Labels must not be made to fit by shrinking their font.
        QCOMPARE(button->font().pixelSize(), 12);
        // What is drawn under the pill (and its focus ring): the whole label,
        // or nothing.
        const QImage image = button->grab().toImage();
        // The corner lies outside the pill, so its colour is taken as the background that the rest
        // is compared with.
        const QColor background = image.pixelColor(0, 0);
        const int below = int(button->pillRect().bottom()) + 6;
        int inked = 0;
        for (int y = below; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked += near(image.pixelColor(x, y), background) ? 0 : 1;
        if (shown) {
            QVERIFY(button->toolTip().isEmpty());
            // The text may be at most the button's width less 4 px, so it is not cut off at the
            // edges.
            QVERIFY(button->fontMetrics().horizontalAdvance(labels[i]) <= button->width() - 4);
            QVERIFY(inked > 0);
        } else {
            // A label that is not drawn has to be readable as the tool tip; one that is drawn
            // needs none.
            QCOMPARE(button->toolTip(), labels[i]);
            QCOMPARE(inked, 0);
        }
    }
}

void TestKitNavigationBar::wideWindowsKeepTheItemsInThePageColumn() {
    m_bar->setDestinations(destinations(everyLabel));
    m_bar->resize(1920, NavigationBar::barHeight);
    const int left = m_bar->button(0)->geometry().left();
    const int right = m_bar->button(m_bar->count() - 1)->geometry().right();
    // QRect::right() is the last pixel inside, so the span needs the + 1: items from 100 to 199
    // cover 100 px.
    QVERIFY(right - left + 1 <= Page::maxColumnWidth);
    // The middle of the items must be the window's middle at 960, give or take one pixel of
    // rounding.
    QVERIFY(qAbs((left + right + 1) / 2 - 1920 / 2) <= 1);
    // A column that does not divide evenly by seven leaves some buttons one pixel wider than
    // others.
    for (int i = 1; i < m_bar->count(); ++i)
        QVERIFY(qAbs(m_bar->button(i)->width() - m_bar->button(0)->width()) <= 1);
    // The bar's own background still spans the window.
    const QImage image = m_bar->grab().toImage();
    // Looks 4 px in from either end at half the height of 80, far outside the column of items.
    QCOMPARE(image.pixelColor(4, 40), theme::color(theme::scheme().surfaceContainer));
    QCOMPARE(image.pixelColor(1915, 40), theme::color(theme::scheme().surfaceContainer));
}

QTEST_MAIN(TestKitNavigationBar)
#include "tst_kit_navigation_bar.moc"
