/*
 * Checks windowsIcon from both sides: lists of square images have to survive a round trip through
 * an .ico reader, and lists that can't be stored have to make it throw. The images are plain
 * colours, so one pixel is enough to tell which image came back.
 */
#include "windows_icon.h"

#include <QBuffer>
#include <QImageReader>
#include <QTest>

using mirava::artwork::windowsIcon;

namespace {

QImage filled(int side, QColor colour) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

} // namespace

// The icon file is read back with Qt's own .ico reader: every image must come
// back at its size and with its pixels, which fails on a wrong directory
// entry, offset or length.
class WindowsIconTest : public QObject {
    Q_OBJECT

private slots:
    void readsBackEveryImage_data() {
        QTest::addColumn<QList<int>>("sides");
        QTest::newRow("one small image") << QList<int>{16};
        QTest::newRow("the largest side, stored as 0") << QList<int>{256};
        QTest::newRow("the application's sizes")
            << QList<int>{16, 20, 24, 32, 40, 48, 64, 128, 256};
        QTest::newRow("largest first") << QList<int>{256, 48, 16};
    }

    void readsBackEveryImage() {
        QFETCH(QList<int>, sides);
        QList<QImage> images;
        // Hue and opacity both change with the index, so swapped images are noticed: image 0 has
        // hue 0 and alpha 255, image 8 has hue 280 and alpha 95.
        for (int i = 0; i < sides.size(); ++i)
            images.append(filled(sides[i], QColor::fromHsv(i * 35, 200, 200, 255 - i * 20)));

        QByteArray icon = windowsIcon(images);
        // The buffer reads `icon` in place, so the array has to outlive the reader.
        QBuffer buffer(&icon);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "ico");
        QCOMPARE(reader.imageCount(), sides.size());
        for (int i = 0; i < sides.size(); ++i) {
            QVERIFY2(reader.jumpToImage(i), qPrintable(reader.errorString()));
            const QImage read = reader.read();
            QVERIFY2(!read.isNull(), qPrintable(reader.errorString()));
            QCOMPARE(read.size(), QSize(sides[i], sides[i]));
            // The centre may be compared with the original's corner because the image has one
            // colour throughout.
            QCOMPARE(read.convertToFormat(QImage::Format_ARGB32).pixel(sides[i] / 2, sides[i] / 2),
                     images[i].pixel(0, 0));
        }
    }

    void refusesImagesWindowsCannotShow_data() {
        QTest::addColumn<QList<QSize>>("sizes");
        QTest::newRow("no image") << QList<QSize>{};
        QTest::newRow("not square") << QList<QSize>{QSize(32, 16)};
        // The valid 16-pixel image comes first, so one bad image must refuse the whole list; 257
        // is one past the largest side.
        QTest::newRow("larger than 256") << QList<QSize>{QSize(16, 16), QSize(257, 257)};
    }

    void refusesImagesWindowsCannotShow() {
        QFETCH(QList<QSize>, sizes);
        QList<QImage> images;
        for (const QSize& size : sizes) {
            QImage image(size, QImage::Format_ARGB32);
            image.fill(Qt::red);
            images.append(image);
        }
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, windowsIcon(images));
    }
};

QTEST_MAIN(WindowsIconTest)
#include "tst_windows_icon.moc"
