/*
 * Checks the daily look catalogue and the picture download end to end against a running reference
 * service. Each test starts its own service and a temporary settings store, asks DailyLookService
 * for the catalogue of a fixed day, then checks both the looks and the stored manifest cache. The
 * second test has to load the catalogue once before it sets a fault, because that first answer
 * fills the cache the later call falls back to.
 */
#include "look/daily_look_manifest.h"
#include "look/daily_look_picture_request.h"
#include "look/daily_look_service.h"
#include "platform/settings_store.h"
#include "support/reference_service_process.h"
#include "support/temp_data_dir.h"
#include "support/wait_for_task.h"

#include <QTest>
#include <QUrl>

using namespace mirava;
using namespace std::chrono_literals;

namespace {

const QDateTime july15 = QDateTime(QDate(2026, 7, 15), QTime(8, 15));

// Keeps the looks that have an image URL, in catalogue order, so the test can dereference imageUrl
// on each of them without a further check.
QList<DailyLook> publishedOf(const QList<DailyLook>& catalogue) {
    QList<DailyLook> published;
    for (const DailyLook& look : catalogue) {
        if (look.imageUrl) {
            published.append(look);
        }
    }
    return published;
}

} // namespace

// The catalogue against the reference service, which publishes a batch with
// reserve twins, looks of other batches and a picture on a foreign host.
class TestDailyLookReferenceService : public QObject {
    Q_OBJECT
private slots:
    void publishedLooksArriveWithTheirPictures() {
        ReferenceServiceProcess service;
        TempDataDir dir;
        const auto settings = dir.openSettings();
        const DailyLookService looks(service.serviceConfig(), RequestLimits{5s, 5s});
        const QList<DailyLook> catalogue = waitForTask(looks.catalog(settings, july15));

        const QList<DailyLook> published = publishedOf(catalogue);
        QVERIFY(!published.isEmpty());
        QVERIFY(catalogue.size() >= 8);
        QVERIFY(settings->contains(QString::fromUtf16(daily_look_keys::manifestCache)));
        for (const DailyLook& look : published) {
            const QUrl url(*look.imageUrl);
            QCOMPARE(url.host(), QStringLiteral("127.0.0.1"));
            QVERIFY(url.path().startsWith(QStringView(dailyLookPictureFolder)));
            // A published look whose id starts with "2026-07-" must also have a bundled picture.
            // Looks with other ids may come without an asset path, so they are not checked for
            // one.
            if (look.id.startsWith(u"2026-07-")) {
                QVERIFY2(look.assetPath, qPrintable(look.id));
            }
        }

        const QByteArray bytes = waitForTask(
            fetchDailyLookPicture(service.serviceConfig(), QUrl(*published.first().imageUrl)));
        // A WEBP file: a RIFF container of kind "WEBP".
        QVERIFY(bytes.startsWith("RIFF"));
        // In a RIFF file bytes 0 to 3 are the tag and bytes 4 to 7 the size, so the kind starts at
        // offset 8.
        QCOMPARE(bytes.mid(8, 4), QByteArrayLiteral("WEBP"));
    }

    void misbehavingServiceFallsBackToTheCache_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("refused") << QStringLiteral("looks=refuse");
        QTest::newRow("status 503") << QStringLiteral("looks=status:503");
        QTest::newRow("invalid UTF-8") << QStringLiteral("looks=not-utf8");
    }
    void misbehavingServiceFallsBackToTheCache() {
        QFETCH(QString, fault);
        ReferenceServiceProcess service;
        TempDataDir dir;
        const auto settings = dir.openSettings();
        const DailyLookService looks(service.serviceConfig(), RequestLimits{5s, 5s});
        const QList<DailyLook> good = waitForTask(looks.catalog(settings, july15));
        // Read before the fault is set, so that the last check can tell whether the failed
        // download touched the stored text.
        const std::optional<QString> cached =
            settings->text(QString::fromUtf16(daily_look_keys::manifestCache));

        service.setFaults({fault});
        QCOMPARE(waitForTask(looks.catalog(settings, july15)), good);
        QCOMPARE(settings->text(QString::fromUtf16(daily_look_keys::manifestCache)), cached);
    }
};

QTEST_GUILESS_MAIN(TestDailyLookReferenceService)
#include "tst_daily_look_reference_service.moc"
