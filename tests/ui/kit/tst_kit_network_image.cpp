/*
 * Feeds an image widget from a fake loader and checks its states, its proportions and the colour
 * it paints. The loader is a coroutine that chooses its answer by the path of the address, so no
 * network is needed. Its answers arrive through the event loop, which is why the tests wait for a
 * state before they read sizes or pixels.
 */
#include "kit/network_image.h"
#include "support/patience.h"

#include <QBuffer>
#include <QCoro/QCoroTimer>
#include <QSignalSpy>
#include <QTest>
#include <stdexcept>

using namespace mirava;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Encodes a picture of one colour in memory, so that a single pixel tells later which picture was
// painted.
QByteArray pngOf(QSize size, QColor color) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Plays the picture server: the address's path says what comes back.
QCoro::Task<QByteArray> fakeLoad(QUrl url) {
    const QString path = url.path();
    if (path == u"/slow.png"_s) {
        // Far longer than the 1 ms of the other answers, so that a later request can overtake this
        // one.
        co_await QCoro::sleepFor(150ms);
        co_return pngOf({10, 10}, Qt::blue);
    }
    // Even the quick answers suspend first, so a test can still see the Loading state right after
    // setUrl().
    co_await QCoro::sleepFor(1ms);
    if (path == u"/wide.png"_s)
        co_return pngOf({40, 20}, Qt::red);
    if (path == u"/junk.png"_s)
        co_return QByteArray("<html>not a picture</html>");
    // Reached by any other path, such as the missing picture. The exception comes out where the
    // task is awaited.
    throw std::runtime_error("daily_look_image_unavailable");
}

// The centre of the painted widget, once its picture has been decoded at
// the painted size (painting asks for it); invalid when it never arrives.
QColor centreOf(NetworkImage& image) {
    if (image.state() == NetworkImage::State::Loaded) {
        // This grab only makes the widget ask for the decoded picture, and its result is dropped.
        // The grab after the wait is the one that is read.
        image.grab();
        if (!QTest::qWaitFor([&image] { return image.hasPicture(); }, mirava::test::patienceMs))
            return {};
    }
    const QImage shot = image.grab().toImage();
    return shot.pixelColor(shot.width() / 2, shot.height() / 2);
}

} // namespace

class TestKitNetworkImage : public QObject {
    Q_OBJECT

private slots:
    void showsPictureAtItsAspect();
    void fallsBackWhenLoadingFails_data();
    void fallsBackWhenLoadingFails();
    void laterAddressWins();
};

void TestKitNetworkImage::showsPictureAtItsAspect() {
    NetworkImage image(&fakeLoad);
    image.setAspectRatio(0.8);
    // No picture is there yet, so the set ratio counts: 200 / 0.8 = 250.
    QCOMPARE(image.heightForWidth(200), 250);
    QSignalSpy spy(&image, &NetworkImage::stateChanged);
    image.setUrl(QUrl(u"https://127.0.0.1/wide.png"_s));
    QCOMPARE(image.state(), NetworkImage::State::Loading);
    QTRY_COMPARE_WITH_TIMEOUT(image.state(), NetworkImage::State::Loaded, mirava::test::patienceMs);
    QCOMPARE(image.pictureSize(), QSize(40, 20));
    // The picture's own ratio of 40 to 20 has replaced the set one: 200 / 2 = 100.
    QCOMPARE(image.heightForWidth(200), 100);
    image.resize(200, 100);
    QCOMPARE(centreOf(image), QColor(Qt::red));
    // One change to Loading and one to Loaded; decoding for painting adds none.
    QCOMPARE(spy.count(), 2);
}

void TestKitNetworkImage::fallsBackWhenLoadingFails_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("loader throws") << u"/missing.png"_s;
    QTest::newRow("bytes do not decode") << u"/junk.png"_s;
}

void TestKitNetworkImage::fallsBackWhenLoadingFails() {
    QFETCH(QString, path);
    NetworkImage image(&fakeLoad);
    QPixmap fallback(30, 30);
    fallback.fill(Qt::darkGreen);
    image.setFallback(fallback);
    image.setUrl(QUrl(u"https://127.0.0.1"_s + path));
    QTRY_COMPARE_WITH_TIMEOUT(image.state(), NetworkImage::State::Failed, mirava::test::patienceMs);
    QVERIFY(image.pictureSize().isEmpty());
    image.resize(120, image.heightForWidth(120));
    QCOMPARE(image.height(), 120);
    QCOMPARE(centreOf(image), QColor(Qt::darkGreen));
}

void TestKitNetworkImage::laterAddressWins() {
    NetworkImage image(&fakeLoad);
    image.setUrl(QUrl(u"https://127.0.0.1/slow.png"_s));
    image.setUrl(QUrl(u"https://127.0.0.1/wide.png"_s));
    QTRY_COMPARE_WITH_TIMEOUT(image.state(), NetworkImage::State::Loaded, mirava::test::patienceMs);
    // Outlasts the 150 ms of the slow answer, so it has had its chance to replace the picture.
    QTest::qWait(250); // the slow answer arrives meanwhile and is dropped
    QCOMPARE(image.pictureSize(), QSize(40, 20));
    // A widget deleted while its picture loads is left alone by the answer.
    auto* gone = new NetworkImage(&fakeLoad);
    gone->setUrl(QUrl(u"https://127.0.0.1/slow.png"_s));
    delete gone;
    // There is nothing left to compare: the test passes if the late answer does not bring the
    // program down.
    QTest::qWait(250);
}

QTEST_MAIN(TestKitNetworkImage)
#include "tst_kit_network_image.moc"
