#include "kit/cover_picture.h"
#include "kit/picture_decoding.h"
#include "screens/look/installed_picture.h"
#include "support/patience.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTest>

using namespace mirava;
using namespace Qt::StringLiterals;

namespace {

// Three vertical bands, blue | red | green, each `band` pixels wide and
// as high: a centred square crop keeps only the red one.
QByteArray threeBandsPng(int band) {
    QImage image(3 * band, band, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 0; y < band; ++y) {
        for (int x = 0; x < band; ++x) {
            image.setPixelColor(x, y, Qt::blue);
            image.setPixelColor(2 * band + x, y, Qt::green);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

bool allPixels(const QImage& image, QColor color) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != color)
                return false;
        }
    }
    return true;
}

} // namespace

class TestKitPictureDecoding : public QObject {
    Q_OBJECT

private slots:
    void decodesAtTheShownSize_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("encoded");
        QTest::addColumn<QSize>("pixels");
        QTest::newRow("installed tall picture into a wide area")
            << QByteArray() << installedPicturePath(u"assets/mirava/tarot/fool.webp"_s)
            << QSize(800, 1200) << QSize(120, 60);
        QTest::newRow("installed logo, smaller")
            << QByteArray() << installedPicturePath(u"assets/mirava/logo.png"_s) << QSize(256, 256)
            << QSize(52, 52);
        QTest::newRow("fetched bytes, larger than the source")
            << threeBandsPng(10) << QString() << QSize(30, 10) << QSize(90, 30);
    }
    void decodesAtTheShownSize() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, file);
        QFETCH(QSize, encoded);
        QFETCH(QSize, pixels);
        const EncodedPicture picture{bytes, file};
        QCOMPARE(encodedPictureSize(picture), encoded);
        QCOMPARE(decodeCovering(picture, pixels).size(), pixels);
    }

    // Covering crops what overflows on both sides and keeps the middle.
    void keepsTheMiddleOfAWiderPicture() {
        const QImage square = decodeCovering({threeBandsPng(20), {}}, QSize(8, 8));
        QCOMPARE(square.size(), QSize(8, 8));
        QVERIFY(allPixels(square, Qt::red));
    }

    void whatDoesNotDecodeIsNull_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("file");
        QTest::newRow("not a picture") << QByteArray("<html>not a picture</html>") << QString();
        QTest::newRow("a cut picture") << threeBandsPng(20).left(40) << QString();
        QTest::newRow("no such installed file")
            << QByteArray() << installedPicturePath(u"assets/mirava/daily_looks/none.webp"_s);
    }
    void whatDoesNotDecodeIsNull() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, file);
        QVERIFY(decodeCovering({bytes, file}, QSize(10, 10)).isNull());
    }

    // The first ask starts the decoding off the UI thread; the pixmap is
    // there once `ready` says so, at the device pixels of the area.
    void coverPictureArrivesAtTheAskedSize() {
        CoverPicture picture;
        QSignalSpy ready(&picture, &CoverPicture::ready);
        picture.setSource({threeBandsPng(20), {}});
        QVERIFY(picture.pixmap(QSize(10, 10), 2.0).isNull());
        QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, mirava::test::patienceMs);
        QCOMPARE(ready.at(0).at(0).toBool(), true);
        const QPixmap shown = picture.pixmap(QSize(10, 10), 2.0);
        QCOMPARE(shown.size(), QSize(20, 20));
        QCOMPARE(shown.devicePixelRatio(), 2.0);
        QVERIFY(allPixels(shown.toImage().convertToFormat(QImage::Format_RGB32), Qt::red));
    }

    // A source that does not decode says so once, not at every paint.
    void brokenSourceIsTriedOnce() {
        CoverPicture picture;
        QSignalSpy ready(&picture, &CoverPicture::ready);
        picture.setSource({QByteArray("junk"), {}});
        QVERIFY(picture.pixmap(QSize(10, 10), 1.0).isNull());
        QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, mirava::test::patienceMs);
        QCOMPARE(ready.at(0).at(0).toBool(), false);
        QVERIFY(picture.pixmap(QSize(10, 10), 1.0).isNull());
        QTest::qWait(100);
        QCOMPARE(ready.count(), 1);
        QVERIFY(!picture.isReady());
    }
};

QTEST_MAIN(TestKitPictureDecoding)
#include "tst_kit_picture_decoding.moc"
