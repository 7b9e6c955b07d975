/*
 * Checks a scrolling page that lays its items out in one centred column. Each test builds a page,
 * shows it and waits for exposure before measuring, because geometry is settled by layout and not
 * by construction. After a later change the tests poll one measure up to `patienceMs`, then
 * compare the rest directly, so those must change in the same layout pass. The keyboard test
 * drives the page's own scroll bar instead of measuring items.
 */
#include "kit/card.h"
#include "kit/page.h"
#include "kit/wrapping_label.h"
#include "support/patience.h"

#include <QLabel>
#include <QScrollBar>
#include <QTest>

using namespace mirava;
using namespace Qt::StringLiterals;

class TestKitPage : public QObject {
    Q_OBJECT

private slots:
    void columnWidthFollowsWindow_data();
    void columnWidthFollowsWindow();
    void columnFollowsResize();
    void cardBoxLinesUpWithColumn();
    void columnFollowsItemChanges_data();
    void columnFollowsItemChanges();
    void scrollsByKeyboard();
};

void TestKitPage::columnWidthFollowsWindow_data() {
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<int>("expectedX");
    QTest::addColumn<int>("expectedWidth");
    // The column is the window less a margin of 20 on both sides, but no wider than 840. At 1200,
    // 1160 would be free, so it stays 840 and starts at (1200 - 840) / 2 = 180; at 880 both rules
    // give 840; at 400 it is 400 - 40 = 360.
    QTest::newRow("wide window: 840 centred") << 1200 << 180 << 840;
    QTest::newRow("exactly fits with margins") << 880 << 20 << 840;
    QTest::newRow("narrow window: full width less margins") << 400 << 20 << 360;
}

void TestKitPage::columnWidthFollowsWindow() {
    QFETCH(int, windowWidth);
    QFETCH(int, expectedX);
    QFETCH(int, expectedWidth);
    auto* label = new QLabel(u"Заголовок"_s);
    Page page({label});
    page.resize(windowWidth, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(label->geometry().x(), expectedX);
    QCOMPARE(label->geometry().width(), expectedWidth);
    QCOMPARE(label->geometry().y(), Page::margin);
}

void TestKitPage::columnFollowsResize() {
    auto* label = new QLabel(u"Заголовок"_s);
    Page page({label});
    page.resize(1200, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(label->width(), 840);
    page.resize(400, 600);
    // The width is polled because a resize of a shown page may reach the items only after events
    // run. The x below is read without polling, so width and position must be applied together.
    QTRY_COMPARE_WITH_TIMEOUT(label->width(), 360, mirava::test::patienceMs);
    QCOMPARE(label->x(), 20);
    page.resize(1000, 600);
    // Growing again must centre the column anew: (1000 - 840) / 2 = 80.
    QTRY_COMPARE_WITH_TIMEOUT(label->x(), 80, mirava::test::patienceMs);
}

void TestKitPage::cardBoxLinesUpWithColumn() {
    auto* label = new QLabel(u"Текст"_s);
    auto* card = new Card(new QLabel(u"Внутри"_s), 20);
    Page page({label, card});
    page.resize(480, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // `boxRect()` is in the card's own coordinates, so it is moved by the card's position to be
    // comparable with the label's geometry. The card widget itself is larger than its box, since
    // it has room for the shadow.
    const QRect box = card->boxRect().translated(card->pos());
    QCOMPARE(box.left(), label->geometry().left());
    QCOMPARE(box.width(), label->geometry().width());
    // The gap between the visible boxes is the page's spacing, shadows aside.
    QCOMPARE(box.top() - label->geometry().bottom() - 1, 14);
}

void TestKitPage::columnFollowsItemChanges_data() {
    QTest::addColumn<bool>("hideTop");
    QTest::newRow("item above hidden") << true;
    QTest::newRow("item above grows") << false;
}

// The column's measures are kept between changes; a change of an item must
// still move the items below it and resize the scrolled content.
void TestKitPage::columnFollowsItemChanges() {
    QFETCH(bool, hideTop);
    auto* top = new WrappingLabel;
    top->setText(u"Одна строка"_s);
    auto* below = new QLabel(u"Ниже"_s);
    // Taller than the 300 pixel window, so the height of the scrolled content comes from the items
    // and not from the viewport.
    below->setFixedHeight(400);
    Page page({top, below});
    page.resize(400, 300);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(below->y(), top->geometry().bottom() + 1 + 14);
    QCOMPARE(page.widget()->height(), below->geometry().bottom() + 1 + Page::margin);
    const int before = below->y();

    if (hideTop) {
        top->hide();
        // A hidden item gives up its spacing as well as its height, so the lower item starts right
        // at the margin.
        QTRY_COMPARE_WITH_TIMEOUT(below->y(), Page::margin, mirava::test::patienceMs);
    } else {
        top->setText(u"Текст, который не помещается в одну строку и переносится. "_s.repeated(6));
        QTRY_VERIFY_WITH_TIMEOUT(below->y() > before, mirava::test::patienceMs);
        // At the new text the label must have the height it asks for at its current width; a
        // height kept from the one-line text would fail here.
        QCOMPARE(top->height(), top->heightForWidth(top->width()));
        QCOMPARE(below->y(), top->geometry().bottom() + 1 + 14);
    }
    QTRY_COMPARE_WITH_TIMEOUT(page.widget()->height(),
                              below->geometry().bottom() + 1 + Page::margin,
                              mirava::test::patienceMs);
    // The preferred height is the one at the shown width.
    QCOMPARE(page.widget()->sizeHint().height(), page.widget()->height());
}

void TestKitPage::scrollsByKeyboard() {
    Page page;
    // The 39 gaps of 14 between 40 labels come to 546 pixels, so the content overflows the 300
    // pixel window whatever the font.
    for (int i = 0; i < 40; ++i)
        page.addWidget(new QLabel(u"Строка %1"_s.arg(i)));
    page.resize(400, 300);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.setFocus();
    QScrollBar* bar = page.verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), 0);
    // The key presses build on each other: Page Down leaves the top, End reaches the maximum, Up
    // must step back from it, and Home returns to 0.
    QTest::keyClick(&page, Qt::Key_PageDown);
    QVERIFY(bar->value() > 0);
    QTest::keyClick(&page, Qt::Key_End);
    QCOMPARE(bar->value(), bar->maximum());
    QTest::keyClick(&page, Qt::Key_Up);
    QVERIFY(bar->value() < bar->maximum());
    QTest::keyClick(&page, Qt::Key_Home);
    QCOMPARE(bar->value(), 0);
}

QTEST_MAIN(TestKitPage)
#include "tst_kit_page.moc"
