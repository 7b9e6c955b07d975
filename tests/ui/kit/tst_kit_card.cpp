#include "kit/card.h"
#include "kit/card_shadow.h"
#include "kit/editorial.h"
#include "kit/section_label.h"
#include "theme/mirava_theme.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>

using namespace mirava;
using namespace Qt::StringLiterals;

class TestKitCard : public QObject {
    Q_OBJECT

private slots:
    void paintsBoxBorderAndShadow();
    void innerSpacingSurroundsChild();
    void shadowFollowsSizeWhenShared();
    void shadowFromPiecesMatchesWholeBlur_data();
    void shadowFromPiecesMatchesWholeBlur();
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

// A card that changes size paints the shadow of its new size, as a card made
// at that size does, and the shadow it shares with others stays theirs.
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

void TestKitCard::shadowFromPiecesMatchesWholeBlur_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<int>("tolerance");
    // At whole densities the pieces land on whole pixels and must match
    // exactly; at fractional ones the far edges may sit a pixel apart.
    QTest::newRow("wide and tall") << QSize(520, 340) << 1.0 << 0;
    QTest::newRow("narrower than the piece") << QSize(120, 300) << 1.0 << 0;
    QTest::newRow("lower than the piece") << QSize(700, 90) << 1.0 << 0;
    QTest::newRow("one pixel over the piece") << QSize(130, 130) << 1.0 << 0;
    QTest::newRow("tiny") << QSize(20, 12) << 1.0 << 0;
    QTest::newRow("double density") << QSize(410, 260) << 2.0 << 0;
    QTest::newRow("a quarter over") << QSize(410, 261) << 1.25 << 1;
    QTest::newRow("a half over") << QSize(333, 211) << 1.5 << 1;
}

// The shadow painted from the shared piece equals the shadow of the whole card
// blurred in one piece, wherever the box does not hide it.
void TestKitCard::shadowFromPiecesMatchesWholeBlur() {
    QFETCH(QSize, size);
    QFETCH(qreal, dpr);
    QFETCH(int, tolerance);
    const QImage whole = card_shadow::blurredWhole(size, Card::radius, dpr);
    QImage painted(whole.size(), QImage::Format_ARGB32_Premultiplied);
    painted.setDevicePixelRatio(dpr);
    painted.fill(Qt::transparent);
    {
        QPainter p(&painted);
        card_shadow::paint(p, size, Card::radius, dpr);
    }
    // Inside its rounded corners the box is opaque.
    const QRect box = QRect(QPoint(), size).marginsRemoved(card_shadow::margins());
    const QRectF hidden =
        QRectF(box.adjusted(Card::radius, Card::radius, -Card::radius, -Card::radius));
    int worst = 0;
    QPoint worstAt;
    for (int y = 0; y < whole.height(); ++y) {
        for (int x = 0; x < whole.width(); ++x) {
            if (hidden.contains(QPointF(x + 0.5, y + 0.5) / dpr))
                continue;
            const QRgb expected = whole.pixel(x, y);
            const QRgb actual = painted.pixel(x, y);
            const int difference = qMax(
                qMax(qAbs(qAlpha(expected) - qAlpha(actual)), qAbs(qRed(expected) - qRed(actual))),
                qMax(qAbs(qGreen(expected) - qGreen(actual)),
                     qAbs(qBlue(expected) - qBlue(actual))));
            if (difference > worst) {
                worst = difference;
                worstAt = {x, y};
            }
        }
    }
    QVERIFY2(
        worst <= tolerance,
        qPrintable(u"%1 levels apart at %2,%3"_s.arg(worst).arg(worstAt.x()).arg(worstAt.y())));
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
