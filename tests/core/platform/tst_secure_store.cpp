#include "platform/secure_store.h"
#include "platform/secure_store_options.h"
#include "support/wait_for_task.h"
#include "tst_secure_store_keychain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace mirava;
using namespace Qt::StringLiterals;

namespace {

// A data folder and a store on it with a credential store entry of its own.
struct StoreFixture {
    QTemporaryDir data;
    SecureStoreOptions options{test::freshKeychainEntry()};

    std::shared_ptr<SecureStore> open() const { return openSecureStore(data.path(), options); }
    QString storeFolder() const { return secureStoreFolder(data.path()); }
};

} // namespace

class TestSecureStore : public QObject {
    Q_OBJECT
private slots:
    void valuesSurviveANewStore_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("cyrillic") << u"Привет, как дела? 🌙"_s;
        QTest::newRow("empty") << QString();
        QTest::newRow("json list") << u"[{\"role\":\"user\",\"content\":\"x\"}]"_s;
    }
    void valuesSurviveANewStore() {
        QFETCH(QString, value);
        StoreFixture fixture;
        waitForTask(fixture.open()->write(u"mirava_companion_messages_v1"_s, value));
        const auto reopened = fixture.open();
        QCOMPARE(waitForTask(reopened->read(u"mirava_companion_messages_v1"_s)),
                 std::optional<QString>(value));
        QCOMPARE(waitForTask(reopened->read(u"never_written"_s)), std::optional<QString>());
    }
};

QTEST_GUILESS_MAIN(TestSecureStore)
#include "tst_secure_store.moc"
