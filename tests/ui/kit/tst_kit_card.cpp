#include "kit/card.h"
#include "kit/editorial.h"
#include "kit/section_label.h"
#include "theme/mirava_theme.h"

#include <QImage>
#include <QLabel>
#include <QTest>

using namespace mirava;
using namespace Qt::StringLiterals;

class TestKitCard : public QObject {
    Q_OBJECT

private slots:
    void paintsBoxBorderAndShadow();
    void innerSpacingSurroundsChild();
    void shadowFollowsSizeWhenShared();
    void editorialStyle();
    void sectionLabelStyle();
};

void TestKitCard::paintsBoxBorderAndShadow() {
    Card card(new QLabel(u"Карта дня"_s), 20);
    card.resize(300, 160);
    QImage image(card.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    card.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QVERIFY(!card.grab().isNull());

    const QRect box = card.boxRect();
    const int midY = box.center().y();
    // The left edge of the box, away from the corners, is the border colour.
    QCOMPARE(QColor(image.pixel(box.left(), midY)).rgb(),
             QColor::fromRgba(theme::cardBorder).rgb());
    QCOMPARE(qAlpha(image.pixel(box.left(), midY)), 255);
    QCOMPARE(QColor(image.pixel(box.center().x(), midY)), QColor(Qt::white));
    // A faint shadow lies below the box, more of it than above.
    const int below = qAlpha(image.pixel(box.center().x(), box.bottom() + 8));
    const int above = qAlpha(image.pixel(box.center().x(), box.top() - 8));
    QVERIFY2(below > 0 && below <= 13, qPrintable(QString::number(below)));
    QVERIFY(below > above);
}

void TestKitCard::innerSpacingSurroundsChild() {
    auto* child = new QLabel(u"Внутри"_s);
    Card card(child, 24);
    card.resize(300, 200);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QCOMPARE(child->geometry().left() - card.boxRect().left(), 24);
    QCOMPARE(child->geometry().top() - card.boxRect().top(), 24);
}

namespace {

// The card alone, without its child, as painted.
QImage paintedCard(Card& card) {
    QImage image(card.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    card.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

} // namespace

// Cards of one size share their shadow; a card that changes size paints the
// shadow of its new size, as a card made at that size does.
void TestKitCard::shadowFollowsSizeWhenShared() {
    Card first(new QWidget, 20);
    Card second(new QWidget, 20);
    first.resize(300, 160);
    second.resize(300, 160);
    const QImage small = paintedCard(first);
    QCOMPARE(paintedCard(second), small);

    first.resize(300, 260);
    Card fresh(new QWidget, 20);
    fresh.resize(300, 260);
    const QImage tall = paintedCard(first);
    QCOMPARE(tall, paintedCard(fresh));
    QCOMPARE(paintedCard(second), small);
    // The shadow below the taller box.
    const QRect box = first.boxRect();
    QVERIFY(qAlpha(tall.pixel(box.center().x(), box.bottom() + 8)) > 0);
}

void TestKitCard::editorialStyle() {
    EditorialLabel* headline = editorial(u"Профиль <b>&"_s);
    QCOMPARE(headline->font().pixelSize(), 30);
    QCOMPARE(headline->font().weight(), QFont::Medium);
    QVERIFY(headline->wordWrap());
    // The text is shown as written, markup characters included.
    QCOMPARE(headline->plainText(), u"Профиль <b>&"_s);
    QVERIFY(headline->text().contains(u"&lt;b&gt;&amp;"_s));
    QVERIFY(headline->text().contains(u"line-height:32px"_s));
    delete headline;

    EditorialLabel* large = editorial(u"Мой цикл"_s, 34);
    QCOMPARE(large->font().pixelSize(), 34);
    QVERIFY(large->text().contains(u"line-height:37px"_s));
    delete large;
}

void TestKitCard::sectionLabelStyle() {
    SectionLabel label(u"ЛИЧНЫЙ ДНЕВНИК"_s);
    QCOMPARE(label.font().pixelSize(), 10);
    QVERIFY(label.font().bold());
    QCOMPARE(label.font().letterSpacingType(), QFont::AbsoluteSpacing);
    // Qt keeps letter spacing in 1/64 px steps.
    QVERIFY(qAbs(label.font().letterSpacing() - 1.05) < 1.0 / 64);
    QCOMPARE(label.palette().color(QPalette::WindowText), QColor::fromRgba(theme::accent));
}

QTEST_MAIN(TestKitCard)
#include "tst_kit_card.moc"
