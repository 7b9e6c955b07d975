/*
 * Exercises the look card as a real widget against a local HTTPS server: which picture it settles
 * on, how it follows a new look, and how it is laid out. A test builds a look and a loader, shows
 * the card, waits for the image to leave Loading and for the picture to be decoded, then grabs the
 * widget and compares pixels. The served picture is one flat colour, so a sampled pixel tells it
 * from the tint. Tests that need no download use a reserve look, some with an empty loader.
 */
#include "look/bundled_reserve_looks.h"
#include "look/daily_look_picture_request.h"
#include "screens/look/daily_look_card.h"
#include "screens/look/daily_look_image.h"
#include "screens/look/daily_look_unavailable_card.h"
#include "support/local_https_server.h"
#include "support/patience.h"

#include <QBuffer>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace mirava;
using namespace std::chrono_literals;

namespace {

using Source = DailyLookImage::Source;

const QString picturePath = QStringLiteral("/mirava/content/daily_looks/look.png");
// Must stay clearly apart from the tint: the closest channel is blue, 192 against 217, a gap of
// 25, while near() accepts a difference of at most 6.
const QColor servedColor(0x20, 0x40, 0xC0);
const QColor tint(0xE8, 0xE0, 0xD9);
constexpr int cardWidth = 420;
// Leaves room for the served picture: 300 by 200 pixels at three bytes each are 180000 bytes even
// before compression, against a limit of 262144.
constexpr qint64 pictureMaxBytes = 256 * 1024;

QByteArray pngOf(const QColor& color, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The configuration is captured by value because callers pass temporaries and the card may call
// the loader long after this function has returned.
ImageLoader loaderFor(const ServiceConfig& service) {
    return [service](QUrl url) {
        return fetchDailyLookPicture(service, std::move(url),
                                     RequestLimits{3s, 3s, 20s, pictureMaxBytes});
    };
}

// Sets no asset path, styling tip or occasion. A test that wants a bundled picture to fall back on
// has to add the asset path itself.
DailyLook publishedLook(const QString& origin, const QString& id) {
    DailyLook look;
    look.id = id;
    look.imageUrl = origin + picturePath;
    look.title = QStringLiteral("Опубликованный образ");
    look.description = QStringLiteral("Описание опубликованного образа.");
    look.items = {QStringLiteral("Жакет")};
    return look;
}

// The fallback test compares ids with this look and borrows its asset path, so its callers must
// all get the same entry. The list needs at least five looks.
const DailyLook& reserveNavyDawn() {
    return bundledReserveLooks()[4];
}

// What a screen reader reads, in order: every label's plain text.
QStringList shownTexts(const QWidget& root) {
    QStringList texts;
    // findChildren walks the tree in child order, so the result follows the order in which the
    // labels were added to their parents, not their position on screen. Tests that compare whole
    // lists depend on this.
    for (const QLabel* label : root.findChildren<QLabel*>()) {
        texts.append(label->accessibleName().isEmpty() ? label->text() : label->accessibleName());
    }
    return texts;
}

// Samples in the coordinates of the grabbed image, not of the widget, so the point stays central
// when the screen has a pixel ratio other than 1.
QColor centreOf(QWidget* widget) {
    const QImage shot = widget->grab().toImage();
    return shot.pixelColor(shot.width() / 2, shot.height() / 2);
}

// The tolerance absorbs small shifts from scaling and colour conversion: a red of 32 matches 26 to
// 38.
bool near(const QColor& a, const QColor& b) {
    return qAbs(a.red() - b.red()) <= 6 && qAbs(a.green() - b.green()) <= 6 &&
           qAbs(a.blue() - b.blue()) <= 6;
}

std::unique_ptr<DailyLookCard> shownCard(const DailyLook& look, ImageLoader loader) {
    auto card = std::make_unique<DailyLookCard>(look, std::move(loader));
    // The height depends on how the texts wrap, so it is asked for at the very width the card is
    // given.
    card->resize(cardWidth, card->heightForWidth(cardWidth));
    card->show();
    return card;
}

} // namespace

class TestDailyLookCard : public QObject {
    Q_OBJECT
private slots:
    void pictureFallsBackInOrder_data() {
        QTest::addColumn<QString>("lookId");
        QTest::addColumn<QString>("service"); // what the picture address answers
        QTest::addColumn<Source>("expected");
        // With the twin id the test body also attaches a bundled picture to the look; with the
        // other id there is none. The same failing answer must therefore end in Reserve for one
        // and in Tint for the other.
        const QString twin = reserveNavyDawn().id;
        const QString loner = QStringLiteral("2026-09-published-only");
        QTest::newRow("published picture served")
            << loner << QStringLiteral("picture") << Source::Published;
        QTest::newRow("service down, reserve twin")
            << twin << QStringLiteral("down") << Source::Reserve;
        QTest::newRow("service down, no twin") << loner << QStringLiteral("down") << Source::Tint;
        QTest::newRow("status 404, reserve twin")
            << twin << QStringLiteral("404") << Source::Reserve;
        QTest::newRow("not a picture, no twin") << loner << QStringLiteral("text") << Source::Tint;
        QTest::newRow("not a picture, reserve twin")
            << twin << QStringLiteral("text") << Source::Reserve;
        QTest::newRow("endless picture, no twin")
            << loner << QStringLiteral("endless") << Source::Tint;
        QTest::newRow("endless picture, reserve twin")
            << twin << QStringLiteral("endless") << Source::Reserve;
    }
    void pictureFallsBackInOrder() {
        QFETCH(QString, lookId);
        QFETCH(QString, service);
        QFETCH(Source, expected);
        // Held by pointer so that the "down" rows can stop the server in the middle of the test.
        auto server = std::make_unique<LocalHttpsServer>();
        if (service == u"picture") {
            server->route("GET", picturePath,
                          CannedResponse{200, pngOf(servedColor, {300, 200}), {}, {}});
        } else if (service == u"404") {
            server->route("GET", picturePath, CannedResponse{404, "missing", {}, {}});
        } else if (service == u"text") {
            server->route("GET", picturePath,
                          CannedResponse{200, "<html>not a picture</html>", {}, {}});
        } else if (service == u"endless") {
            // The body starts as a valid picture, so showing whatever had arrived so far would
            // paint the served colour. These rows expect the fallback instead.
            const QByteArray picture = pngOf(servedColor, {300, 200});
            server->route("GET", picturePath,
                          CannedResponse{200, picture, {}, 0ms, 1ms, picture.size(), true});
        }
        // The configuration and the origin are read while the server still exists. In the "down"
        // rows it is destroyed afterwards, which leaves the card with a well-formed address that
        // nothing answers.
        const ServiceConfig config = server->serviceConfig();
        DailyLook look = publishedLook(server->origin(), lookId);
        if (lookId == reserveNavyDawn().id) {
            look.assetPath = reserveNavyDawn().assetPath;
        }
        if (service == u"down") {
            server.reset();
        }

        const auto card = shownCard(look, loaderFor(config));
        DailyLookImage* image = card->image();
        QTRY_VERIFY_WITH_TIMEOUT(image->source() != Source::Loading, mirava::test::patienceMs);
        QCOMPARE(image->source(), expected);
        // The area has the same height whichever source won: 420 / 1.5 = 280.
        QCOMPARE(image->height(), qRound(cardWidth / 1.5));
        // The chosen picture is decoded off the UI thread at the painted size.
        if (expected != Source::Tint) {
            QTRY_VERIFY_WITH_TIMEOUT(image->hasPicture(), mirava::test::patienceMs);
        }

        const QColor centre = centreOf(image);
        // Comparing two booleans checks absence as well as presence: a Reserve row passes only if
        // the centre is neither the served colour nor the tint.
        QCOMPARE(near(centre, servedColor), expected == Source::Published);
        QCOMPARE(near(centre, tint), expected == Source::Tint);
        // The texts are complete whatever the picture.
        QVERIFY(shownTexts(*card).contains(QStringLiteral("Описание опубликованного образа.")));
    }

    void reserveLookNeverTouchesTheNetwork() {
        LocalHttpsServer server;
        const auto card = shownCard(reserveNavyDawn(), loaderFor(server.serviceConfig()));
        // Checked without waiting: a reserve look must have its source decided by the time the
        // card is shown, with no Loading phase.
        QCOMPARE(card->image()->source(), Source::Reserve);
        QTRY_VERIFY_WITH_TIMEOUT(card->image()->hasPicture(), mirava::test::patienceMs);
        // The absence of a request cannot be polled for, so the event loop runs for a moment to
        // let a stray one arrive and be recorded.
        QTest::qWait(50);
        QVERIFY(server.requests().isEmpty());
        const QColor centre = centreOf(card->image());
        QVERIFY(!near(centre, tint));
    }

    void areaStaysEmptyWhileLoadingAndCardMayGoMeanwhile() {
        LocalHttpsServer server;
        // The answer is held back for 400 ms, which leaves time to look at the loading state and
        // to destroy the card before the picture comes.
        server.route("GET", picturePath,
                     CannedResponse{200, pngOf(servedColor, {300, 200}), {}, 400ms});
        auto card = shownCard(publishedLook(server.origin(), QStringLiteral("slow")),
                              loaderFor(server.serviceConfig()));
        QCOMPARE(card->image()->source(), Source::Loading);
        const QColor centre = centreOf(card->image());
        QVERIFY(!near(centre, tint));
        QVERIFY(!near(centre, servedColor));
        // Makes sure the request is under way before the card goes; otherwise the test might
        // destroy a card that had not asked for anything yet.
        QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 1, mirava::test::patienceMs);
        card.reset();
        // Longer than the 400 ms delay, so the answer falls due while the server is alive and the
        // card is gone. A late delivery to the destroyed image would surface here.
        QTest::qWait(600);
    }

    void sameLookKeepsItsPictureAnotherGetsAFreshOne() {
        const auto card = shownCard(reserveNavyDawn(), {});
        // A QPointer turns null when its object is destroyed, which lets the test see below that
        // the old image is really deleted.
        const QPointer<DailyLookImage> first = card->image();

        // Same id and picture, different title: the texts must change while the image widget stays
        // the same object.
        DailyLook retitled = reserveNavyDawn();
        retitled.title = QStringLiteral("Новое название");
        card->setLook(retitled);
        QCOMPARE(card->image(), first.data());
        QVERIFY(shownTexts(*card).contains(QStringLiteral("Новое название")));
        QVERIFY(!shownTexts(*card).contains(reserveNavyDawn().title));

        card->setLook(bundledReserveLooks()[0]);
        QVERIFY(card->image() != first.data());
        // The event loop has not run since setLook, so the old image must be destroyed within that
        // call and not merely scheduled for deletion.
        QVERIFY(first.isNull());
        QCOMPARE(card->image()->lookId(), bundledReserveLooks()[0].id);
        QCOMPARE(card->findChildren<DailyLookImage*>().size(), 1);
    }

    void reserveLookShowsEveryPart() {
        const DailyLook& look = bundledReserveLooks()[2];
        const auto card = shownCard(look, {});
        // The whole list is compared, so the order of the parts matters as much as their presence.
        QStringList expected{QStringLiteral("ОБРАЗ ДНЯ"), look.title, look.description,
                             QStringLiteral("ЧТО НАДЕТО")};
        for (const QString& item : look.items) {
            expected.append(QStringLiteral("• ") + item);
        }
        expected << QStringLiteral("КАК СОБРАТЬ") << look.stylingTip << QStringLiteral("КУДА")
                 << look.occasion;
        QCOMPARE(shownTexts(*card), expected);
        // Ensures that the loop above contributed bullet lines; with no items the comparison would
        // prove less.
        QCOMPARE(look.items.size(), 4);
    }

    void emptyPartsAreLeftOut() {
        DailyLook look = reserveNavyDawn();
        look.items.clear();
        look.stylingTip.clear();
        look.occasion.clear();
        const auto card = shownCard(look, {});
        // A missing part takes its heading with it: the headings for the items, the tip and the
        // occasion are absent too.
        QCOMPARE(shownTexts(*card),
                 QStringList({QStringLiteral("ОБРАЗ ДНЯ"), look.title, look.description}));
    }

    void pictureCappedOnWideCards_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("capped");
        QTest::newRow("default window: edge to edge") << 440 << false;
        QTest::newRow("just under the cap") << 600 << false;
        QTest::newRow("wide window: capped and centred") << 840 << true;
    }
    // On a wide card the picture keeps the width it has on a large phone,
    // centred, instead of growing with the window.
    void pictureCappedOnWideCards() {
        QFETCH(int, width);
        QFETCH(bool, capped);
        LocalHttpsServer server;
        server.route("GET", picturePath,
                     CannedResponse{200, pngOf(servedColor, {300, 200}), {}, {}});
        DailyLookCard card(publishedLook(server.origin(), QStringLiteral("wide")),
                           loaderFor(server.serviceConfig()));
        card.resize(width, card.heightForWidth(width));
        card.show();
        DailyLookImage* image = card.image();
        QTRY_COMPARE_WITH_TIMEOUT(image->source(), Source::Published, mirava::test::patienceMs);
        // The image widget spans the card even when capped; the limit applies to the picture
        // painted inside it.
        QTRY_COMPARE_WITH_TIMEOUT(image->width(), width, mirava::test::patienceMs);
        // The picture is decoded off the UI thread once it is painted.
        QTRY_VERIFY_WITH_TIMEOUT(image->hasPicture(), mirava::test::patienceMs);

        const QImage shot = image->grab().toImage();
        const int middle = image->height() / 2;
        QVERIFY(near(shot.pixelColor(shot.width() / 2, middle), servedColor));
        if (!capped) {
            QCOMPARE(image->height(), qRound(width / DailyLookImage::aspectRatio));
            QVERIFY(near(shot.pixelColor(2, middle), servedColor));
            return;
        }
        const int pictureWidth = DailyLookImage::maximumPictureWidth;
        // The capped area is taller than the picture by the margin, which lies at least partly
        // above it, as the last probe checks.
        QCOMPARE(image->height(),
                 DailyLookImage::cappedMargin + qRound(pictureWidth / DailyLookImage::aspectRatio));
        // The probes sit four pixels to either side of both edges. The last picture column is left
        // + pictureWidth - 1, so -5 is four inside it and +3 is four outside.
        const int left = (width - pictureWidth) / 2;
        QVERIFY(!near(shot.pixelColor(left - 4, middle), servedColor));
        QVERIFY(near(shot.pixelColor(left + 4, middle), servedColor));
        QVERIFY(near(shot.pixelColor(left + pictureWidth - 5, middle), servedColor));
        QVERIFY(!near(shot.pixelColor(left + pictureWidth + 3, middle), servedColor));
        // Four pixels from the top is still background, so the picture does not start at the upper
        // edge as well as not touching the sides.
        QVERIFY(!near(shot.pixelColor(shot.width() / 2, 4), servedColor));
    }

    void unavailableCardSaysWhy() {
        DailyLookUnavailableCard card;
        card.resize(cardWidth, card.heightForWidth(cardWidth));
        QCOMPARE(shownTexts(card),
                 QStringList({QStringLiteral("ОБРАЗ ДНЯ"),
                              QStringLiteral("Новый образ проходит финальную редактуру"),
                              QStringLiteral("Mirava не повторяет уже показанные изображения.")}));
    }
};

QTEST_MAIN(TestDailyLookCard)
#include "tst_daily_look_card.moc"
