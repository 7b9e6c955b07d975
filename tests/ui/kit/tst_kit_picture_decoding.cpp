/*
 * Checks that pictures are decoded to cover an area exactly, keeping the middle, and that
 * undecodable input gives a null image. Sources are either encoded bytes or a file path, with the
 * other part left empty. Most byte sources come from `threeBands`, whose colours show which part
 * survived the crop, and `allPixels` reads the result back. The last two tests go through the
 * asynchronous `CoverPicture`: ask for a pixmap, get null, wait for `ready`, then ask again.
 */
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
// as high: a centred square crop keeps only the red one. WEBP is written
// lossless, so the colours stay exact.
QByteArray threeBands(int band, const char* format = "PNG") {
    QImage image(3 * band, band, QImage::Format_RGB32);
    // The whole image is filled red and the loops then repaint the outer thirds, which leaves the
    // middle band red.
    image.fill(Qt::red);
    for (int y = 0; y < band; ++y) {
        for (int x = 0; x < band; ++x) {
            image.setPixelColor(x, y, Qt::blue);
            image.setPixelColor(2 * band + x, y, Qt::green);
        }
    }
    QByteArray bytes;
    // The buffer writes into `bytes` and is declared after it, so it is destroyed first and never
    // points at a dead array.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Quality 100 is what makes Qt's WEBP writer choose lossless mode; a lower value would blur
    // the band edges and shift the colours.
    image.save(&buffer, format, 100);
    return bytes;
}

// Every pixel `color`, each channel within `tolerance` (scaling rounds).
bool allPixels(const QImage& image, QColor color, int tolerance = 0) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // The tolerance covers the colour channels but not alpha, which must be exactly 255: a
            // crop that leaves a transparent edge fails even when its colours are close.
            if (qAbs(pixel.red() - color.red()) > tolerance ||
                qAbs(pixel.green() - color.green()) > tolerance ||
                qAbs(pixel.blue() - color.blue()) > tolerance || pixel.alpha() != 255)
                return false;
        }
    }
    // An image without pixels also gets here, so callers compare the size first.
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
        // Covering takes the larger of the two scales: 120 / 800 = 0.15 against 60 / 1200 = 0.05.
        // The picture becomes 120 x 180, and 120 of its rows are cropped to leave 60.
        QTest::newRow("installed tall picture into a wide area")
            << QByteArray() << installedPicturePath(u"assets/mirava/tarot/fool.webp"_s)
            << QSize(800, 1200) << QSize(120, 60);
        QTest::newRow("installed logo, smaller")
            << QByteArray() << installedPicturePath(u"assets/mirava/logo.png"_s) << QSize(256, 256)
            << QSize(52, 52);
        // 30 x 10 into 90 x 30 is a scale of 3 both ways, so nothing is cropped and the result
        // must really be enlarged rather than returned at the source's size.
        QTest::newRow("fetched bytes, larger than the source")
            << threeBands(10) << QString() << QSize(30, 10) << QSize(90, 30);
        QTest::newRow("fetched WEBP, larger than the source")
            << threeBands(10, "WEBP") << QString() << QSize(30, 10) << QSize(90, 30);
        // Both sides shrink by 0.4 (1080 to 432, 720 to 288), so this row scales without cropping.
        QTest::newRow("installed look, at the size it is shown")
            << QByteArray() << installedPicturePath(u"assets/mirava/daily_looks/navy-dawn.webp"_s)
            << QSize(1080, 720) << QSize(432, 288);
    }
    void decodesAtTheShownSize() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, file);
        QFETCH(QSize, encoded);
        QFETCH(QSize, pixels);
        const EncodedPicture picture{bytes, file};
        // This is the size of the encoded source, independent of the size asked for in the next
        // line.
        QCOMPARE(encodedPictureSize(picture), encoded);
        QCOMPARE(decodeCovering(picture, pixels).size(), pixels);
    }

    void keepsTheMiddleOfAWiderPicture_data() {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("pixels");
        for (const QByteArray format : {QByteArray("PNG"), QByteArray("WEBP")}) {
            // The source is 60 x 20. Into 8 x 8 it scales by 0.4 to 24 x 8 and loses 8 columns on
            // each side, which are exactly the blue and green bands. At 20 x 20 the scale is 1 and
            // only the crop remains; at 40 x 40 it is 2.
            QTest::addRow("%s, smaller", format.data()) << format << QSize(8, 8);
            QTest::addRow("%s, the middle's own size", format.data()) << format << QSize(20, 20);
            QTest::addRow("%s, larger", format.data()) << format << QSize(40, 40);
        }
    }
    // Covering crops what overflows on both sides and keeps the middle; the
    // result owns its pixels, also when the middle needs no scaling.
    void keepsTheMiddleOfAWiderPicture() {
        QFETCH(QByteArray, format);
        QFETCH(QSize, pixels);
        const QImage square = decodeCovering({threeBands(20, format.data()), {}}, pixels);
        QCOMPARE(square.size(), pixels);
        // A tolerance of 2 admits rounding in the scaler, yet a blue or green column taken in by
        // an off-centre crop is far outside it.
        QVERIFY(allPixels(square, Qt::red, 2));
    }

    void whatDoesNotDecodeIsNull_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("file");
        QTest::newRow("not a picture") << QByteArray("<html>not a picture</html>") << QString();
        // A PNG's signature and header chunk take 8 + 25 = 33 bytes, so 40 bytes still tell the
        // picture's size while the pixel data is missing. A readable header must not be enough for
        // a non-null result.
        QTest::newRow("a cut picture") << threeBands(20).left(40) << QString();
        QTest::newRow("a cut WEBP picture") << threeBands(20, "WEBP").left(40) << QString();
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
        // The spy is attached before the first `pixmap` call, since that call starts the decoding
        // and a later spy could miss the signal.
        QSignalSpy ready(&picture, &CoverPicture::ready);
        picture.setSource({threeBands(20), {}});
        QVERIFY(picture.pixmap(QSize(10, 10), 2.0).isNull());
        QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, mirava::test::patienceMs);
        QCOMPARE(ready.at(0).at(0).toBool(), true);
        // The size is in logical pixels: 10 x 10 at a ratio of 2.0 needs 20 x 20 device pixels.
        // That is also the middle band's own size, so no scaling takes place and the colour check
        // below can be exact.
        const QPixmap shown = picture.pixmap(QSize(10, 10), 2.0);
        QCOMPARE(shown.size(), QSize(20, 20));
        QCOMPARE(shown.devicePixelRatio(), 2.0);
        // The conversion gives one known format with opaque alpha, which `allPixels` insists on.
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
        // The second ask above could start another decoding in the background. The wait gives it
        // time to report, so that the count of 1 below means something.
        QTest::qWait(100);
        QCOMPARE(ready.count(), 1);
        QVERIFY(!picture.isReady());
    }
};

QTEST_MAIN(TestKitPictureDecoding)
#include "tst_kit_picture_decoding.moc"
