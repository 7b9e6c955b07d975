#include "async/detached.h"
#include "keychain_entries.h"
#include "platform/secure_store.h"
#include "platform/secure_store_options.h"
#include "support/built_program.h"
#include "support/patience.h"
#include "support/wait_for_task.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace mirava;
using namespace Qt::StringLiterals;

namespace {

const QString historyKey = u"mirava_companion_messages_v1"_s;

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A data folder and stores on it with a credential store entry of their own.
struct StoreFixture {
    QTemporaryDir data;
    // A slow keyring (a sanitizer build on a busy machine) is not a failure
    // here; the bound itself is tested against a keyring that never answers.
    SecureStoreOptions options{test::freshKeychainEntry(),
                               std::chrono::milliseconds(test::patienceMs)};

    ~StoreFixture() {
        // Tidying the keyring only: a failure here must not end the run.
        try {
            test::deleteKeychainEntry(options.keyEntry);
        } catch (const std::exception&) {
        }
    }

    std::shared_ptr<SecureStore> open() const { return openSecureStore(data.path(), options); }
    QString storeFolder() const { return secureStoreFolder(data.path()); }
    QStringList storeFiles() const {
        return QDir(storeFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // The path of the one file the store holds.
    QString onlyStoreFile() const {
        const QStringList files = storeFiles();
        return files.size() == 1 ? QDir(storeFolder()).filePath(files.first()) : QString();
    }
};

// The bytes `text` takes in the encodings a careless writer might use.
QList<QByteArray> encodingsOf(const QString& text) {
    QByteArray utf16le;
    QByteArray utf16be;
    for (const QChar unit : text) {
        utf16le.append(char(unit.unicode() & 0xff)).append(char(unit.unicode() >> 8));
        utf16be.append(char(unit.unicode() >> 8)).append(char(unit.unicode() & 0xff));
    }
    return {text.toUtf8(), utf16le, utf16be};
}

#ifdef Q_OS_UNIX
int modeOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}
#endif

// Starts every operation of `steps` ("write X", "write large X" or "remove")
// on the key, alternating between the given stores, before waiting for any of
// them. A large value (8 MB) takes far longer to seal and save than a small
// one, so a later small write would overtake it if operations ran side by
// side.
void runWithoutWaiting(const QList<std::shared_ptr<SecureStore>>& stores,
                       const QStringList& steps) {
    std::vector<QCoro::Task<>> started;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const std::shared_ptr<SecureStore>& store = stores.at(i % stores.size());
        if (steps.at(i).startsWith(u"write large "))
            started.push_back(
                store->write(historyKey, QString(4000000, u'я') + steps.at(i).mid(12)));
        else if (steps.at(i).startsWith(u"write "))
            started.push_back(store->write(historyKey, steps.at(i).mid(6)));
        else
            started.push_back(store->remove(historyKey));
    }
    for (QCoro::Task<>& task : started)
        waitForTask(std::move(task));
}

} // namespace

class TestSecureStore : public QObject {
    Q_OBJECT
private slots:
    void valuesSurviveANewStore_data() {
        QTest::addColumn<QStringList>("values");
        QTest::newRow("cyrillic") << QStringList{u"Привет, как дела? 🌙"_s};
        QTest::newRow("empty") << QStringList{QString()};
        QTest::newRow("replaced") << QStringList{u"первое"_s, u"второе"_s};
        QTest::newRow("large") << QStringList{QString(300000, u'ж')};
    }
    void valuesSurviveANewStore() {
        QFETCH(QStringList, values);
        StoreFixture fixture;
        const auto store = fixture.open();
        for (const QString& value : values)
            waitForTask(store->write(historyKey, value));
        waitForTask(store->write(u"other"_s, u"другое"_s));
        const auto reopened = fixture.open();
        QCOMPARE(waitForTask(reopened->read(historyKey)), std::optional(values.last()));
        QCOMPARE(waitForTask(reopened->read(u"other"_s)), std::optional(u"другое"_s));
        QCOMPARE(waitForTask(reopened->read(u"never_written"_s)), std::optional<QString>());
    }

    // A key fetch ends however the event loop's turns fall. qWaitFor runs one
    // pass of events at a time and deletes deferred objects between passes,
    // which lets a deletion overtake a queued call posted in the pass before.
    // Each round creates a key, so each runs every kind of credential store
    // job.
    void keyFetchesEndWhileTheEventLoopDeletesObjects() {
        for (int round = 0; round < 12; ++round) {
            const StoreFixture fixture;
            const std::shared_ptr<SecureStore> store = fixture.open();
            std::optional<std::optional<QString>> read;
            runDetached([](std::shared_ptr<SecureStore> store,
                           std::optional<std::optional<QString>>* read) -> QCoro::Task<> {
                read->emplace(co_await store->read(historyKey));
            }(store, &read));
            QVERIFY(QTest::qWaitFor([&read] { return read.has_value(); }, test::patienceMs));
            QCOMPARE(*read, std::optional<QString>());
        }
    }

    // Opening a store makes no folder and no key; its first use does.
    void openingTouchesNothing() {
        StoreFixture fixture;
        const QString dataFolder = fixture.data.filePath(u"not yet"_s);
        const auto store = openSecureStore(dataFolder, fixture.options);
        QVERIFY(!QFileInfo::exists(dataFolder));
        QCOMPARE(test::readKeychainEntry(fixture.options.keyEntry), std::optional<QByteArray>());
        waitForTask(store->write(historyKey, u"первое"_s));
        QVERIFY(QFileInfo(secureStoreFolder(dataFolder)).isDir());
        QVERIFY(test::readKeychainEntry(fixture.options.keyEntry));
    }

    void removedValueStaysGone() {
        StoreFixture fixture;
        waitForTask(fixture.open()->write(historyKey, u"сообщение"_s));
        waitForTask(fixture.open()->remove(historyKey));
        QCOMPARE(waitForTask(fixture.open()->read(historyKey)), std::optional<QString>());
        QVERIFY2(fixture.storeFiles().isEmpty(), qPrintable(fixture.storeFiles().join(u", ")));
        // Removing what is not there is no failure.
        waitForTask(fixture.open()->remove(historyKey));
    }

    // No file under the data folder holds the text or the secret key in any
    // form a reader could recognise; the files are the owner's alone.
    void nothingLegibleOnDisk() {
        StoreFixture fixture;
        const QString phrase = u"Мне снилось, что я потеряла ключи от дома"_s;
        const QString keyName = u"секретный ключ"_s;
        waitForTask(fixture.open()->write(keyName, phrase));
        waitForTask(fixture.open()->write(historyKey, u"[\"%1\"]"_s.arg(phrase)));
        const std::optional<QByteArray> secret = test::readKeychainEntry(fixture.options.keyEntry);
        QVERIFY(secret);
        QCOMPARE(secret->size(), 32);

        QList<QByteArray> forbidden = encodingsOf(phrase) + encodingsOf(keyName);
        forbidden.append(*secret);
        forbidden.append(secret->toBase64());
        forbidden.append(secret->toHex());
        QStringList files;
        QDirIterator found(fixture.data.path(), QDir::Files | QDir::Hidden,
                           QDirIterator::Subdirectories);
        while (found.hasNext())
            files.append(found.next());
        QCOMPARE(files.size(), 2);
        for (const QString& file : files) {
            QVERIFY2(!file.contains(keyName), qPrintable(file));
            const QByteArray bytes = readFile(file);
            for (const QByteArray& text : forbidden)
                QVERIFY2(!bytes.contains(text), qPrintable(file));
        }
#ifdef Q_OS_UNIX
        QCOMPARE(modeOf(fixture.storeFolder()), 0700);
        for (const QString& file : files)
            QCOMPARE(modeOf(file), 0600);
#endif
    }

    // The same text written twice never gives the same file: each write has
    // a fresh nonce.
    void equalValuesSealDifferently() {
        StoreFixture fixture;
        const auto store = fixture.open();
        waitForTask(store->write(historyKey, u"одно и то же"_s));
        const QByteArray first = readFile(fixture.onlyStoreFile());
        waitForTask(store->write(historyKey, u"одно и то же"_s));
        const QByteArray second = readFile(fixture.onlyStoreFile());
        QCOMPARE(first.size(), second.size());
        QVERIFY(first != second);
    }

    // A file changed in any way reads as absent and is kept beside, never
    // deleted; the store goes on working.
    void damagedValueIsMovedAside_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("at"); // negative: counted from the end
        QTest::addColumn<int>("mask");
        QTest::newRow("magic") << u"xor"_s << 0 << 0x20;
        QTest::newRow("older format version") << u"xor"_s << 4 << 0x01;
        QTest::newRow("newer format version") << u"xor"_s << 4 << 0x03;
        QTest::newRow("nonce") << u"xor"_s << 12 << 0x80;
        QTest::newRow("encrypted text") << u"xor"_s << 30 << 0x01;
        QTest::newRow("tag") << u"xor"_s << -1 << 0x01;
        QTest::newRow("empty file") << u"cut"_s << 0 << 0;
        QTest::newRow("cut in the header") << u"cut"_s << 3 << 0;
        QTest::newRow("cut after the nonce") << u"cut"_s << 29 << 0;
        QTest::newRow("last byte missing") << u"cut"_s << -1 << 0;
        QTest::newRow("byte added") << u"append"_s << 0 << 0;
        QTest::newRow("another key's file") << u"other key"_s << 0 << 0;
        QTest::newRow("plain text") << u"plain"_s << 0 << 0;
    }
    void damagedValueIsMovedAside() {
        QFETCH(QString, change);
        QFETCH(int, at);
        QFETCH(int, mask);
        StoreFixture fixture;
        const auto store = fixture.open();
        waitForTask(store->write(historyKey, u"[{\"role\":\"user\",\"content\":\"тайна\"}]"_s));
        const QString file = fixture.onlyStoreFile();
        QByteArray bytes = readFile(file);
        const qsizetype position = at < 0 ? bytes.size() + at : at;
        if (change == u"xor") {
            bytes[position] = char(bytes.at(position) ^ mask);
        } else if (change == u"cut") {
            bytes.truncate(position);
        } else if (change == u"append") {
            bytes.append('\0');
        } else if (change == u"plain") {
            bytes = "[{\"role\":\"user\",\"content\":\"hi\"}]";
        } else {
            waitForTask(store->write(u"other"_s, u"тайна"_s));
            QStringList files = fixture.storeFiles();
            files.removeOne(QFileInfo(file).fileName());
            QCOMPARE(files.size(), 1);
            const QString otherFile = QDir(fixture.storeFolder()).filePath(files.first());
            bytes = readFile(otherFile);
            QVERIFY(QFile::remove(otherFile));
        }
        writeFile(file, bytes);

        const auto reopened = fixture.open();
        const SecureRead found = waitForTask(reopened->readEntry(historyKey));
        QCOMPARE(found.value, std::optional<QString>());
        QVERIFY(!found.newKeyOverStoredValues);
        QVERIFY(!QFile::exists(file));
        const QStringList kept =
            QDir(fixture.storeFolder()).entryList({QFileInfo(file).fileName() + u".damaged-*"_s});
        QCOMPARE(kept.size(), 1);
        QCOMPARE(found.keptAt, QDir(fixture.storeFolder()).filePath(kept.first()));
        QCOMPARE(readFile(found.keptAt), bytes);
        // Told by the read that moved it only.
        QVERIFY(waitForTask(reopened->readEntry(historyKey)).keptAt.isEmpty());

        waitForTask(reopened->write(historyKey, u"заново"_s));
        QCOMPARE(waitForTask(fixture.open()->read(historyKey)), std::optional(u"заново"_s));
    }

    // The key behind the files is gone or another one: nothing decrypts, the
    // files are kept beside, and new values use the new key. A key made anew
    // over stored values is told by the first read.
    void foreignKeyMovesValuesAside_data() {
        QTest::addColumn<bool>("replaced");
        QTest::newRow("entry deleted") << false;
        QTest::newRow("entry replaced") << true;
    }
    void foreignKeyMovesValuesAside() {
        QFETCH(bool, replaced);
        StoreFixture fixture;
        waitForTask(fixture.open()->write(historyKey, u"до смены ключа"_s));
        const QString file = fixture.onlyStoreFile();
        const QByteArray sealed = readFile(file);
        if (replaced) {
            QByteArray other(32, '\0');
            QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(other.data()), 8);
            test::writeKeychainEntry(fixture.options.keyEntry, other);
        } else {
            test::deleteKeychainEntry(fixture.options.keyEntry);
        }

        const auto store = fixture.open();
        const SecureRead found = waitForTask(store->readEntry(historyKey));
        QCOMPARE(found.value, std::optional<QString>());
        QCOMPARE(found.newKeyOverStoredValues, !replaced);
        const QStringList kept = fixture.storeFiles();
        QCOMPARE(kept.size(), 1);
        QVERIFY2(kept.first().startsWith(QFileInfo(file).fileName() + u".damaged-"_s),
                 qPrintable(kept.first()));
        QCOMPARE(found.keptAt, QDir(fixture.storeFolder()).filePath(kept.first()));
        QCOMPARE(readFile(found.keptAt), sealed);
        const SecureRead again = waitForTask(store->readEntry(historyKey));
        QVERIFY(!again.newKeyOverStoredValues);
        QVERIFY(again.keptAt.isEmpty());

        waitForTask(store->write(historyKey, u"после"_s));
        QCOMPARE(waitForTask(fixture.open()->read(historyKey)), std::optional(u"после"_s));
    }

    // A key made where no value was stored is no news; one made while values
    // sealed with a lost key are stored is, even when the key read has none.
    void newKeyIsToldOnlyOverStoredValues() {
        StoreFixture fixture;
        QVERIFY(!waitForTask(fixture.open()->readEntry(historyKey)).newKeyOverStoredValues);
        waitForTask(fixture.open()->write(u"other"_s, u"другое"_s));
        test::deleteKeychainEntry(fixture.options.keyEntry);
        const auto store = fixture.open();
        const SecureRead found = waitForTask(store->readEntry(historyKey));
        QVERIFY(found.newKeyOverStoredValues);
        QVERIFY(found.keptAt.isEmpty());
        QVERIFY(!waitForTask(store->readEntry(historyKey)).newKeyOverStoredValues);
    }

    // An entry that does not hold a key of ours is left alone, and so are the
    // files: every operation fails.
    void entryWithoutAKeyFailsEveryOperation() {
        StoreFixture fixture;
        waitForTask(fixture.open()->write(historyKey, u"значение"_s));
        const QString file = fixture.onlyStoreFile();
        const QByteArray sealed = readFile(file);
        test::writeKeychainEntry(fixture.options.keyEntry, "not a key");

        const auto store = fixture.open();
        QVERIFY_THROWS_EXCEPTION(SecureStoreError, waitForTask(store->read(historyKey)));
        QVERIFY_THROWS_EXCEPTION(SecureStoreError,
                                 waitForTask(store->write(historyKey, u"новое"_s)));
        QVERIFY_THROWS_EXCEPTION(SecureStoreError, waitForTask(store->remove(historyKey)));
        QCOMPARE(fixture.storeFiles(), QStringList{QFileInfo(file).fileName()});
        QCOMPARE(readFile(file), sealed);
        QCOMPARE(test::readKeychainEntry(fixture.options.keyEntry), std::optional("not a key"_ba));
    }

    // Several first uses at once share one new key: every value written then
    // opens with the key the credential store ends up holding.
    void simultaneousFirstUsesCreateOneKey_data() {
        QTest::addColumn<bool>("twoStores");
        QTest::newRow("two reads of one store") << false;
        QTest::newRow("two stores in one process") << true;
    }
    void simultaneousFirstUsesCreateOneKey() {
        QFETCH(bool, twoStores);
        StoreFixture first;
        QTemporaryDir secondData;
        const auto firstStore = first.open();
        const auto secondStore =
            twoStores ? openSecureStore(secondData.path(), first.options) : firstStore;
        QCoro::Task<std::optional<QString>> firstRead = firstStore->read(historyKey);
        QCoro::Task<std::optional<QString>> secondRead = secondStore->read(historyKey);
        QCOMPARE(waitForTask(std::move(firstRead)), std::optional<QString>());
        QCOMPARE(waitForTask(std::move(secondRead)), std::optional<QString>());
        waitForTask(firstStore->write(historyKey, u"первый"_s));
        waitForTask(secondStore->write(u"other"_s, u"второй"_s));

        QCOMPARE(waitForTask(first.open()->read(historyKey)), std::optional(u"первый"_s));
        const auto secondAgain =
            openSecureStore(twoStores ? secondData.path() : first.data.path(), first.options);
        QCOMPARE(waitForTask(secondAgain->read(u"other"_s)), std::optional(u"второй"_s));
    }

    // Processes of one user starting at once agree on one key too.
    void simultaneousProcessesCreateOneKey() {
        const QString probe =
            builtProgram(u"tests/helpers/secure_store_probe/secure_store_probe"_s);
        QVERIFY2(QFileInfo(probe).isExecutable(), qPrintable(probe));
        StoreFixture fixture;
        std::vector<std::unique_ptr<QTemporaryDir>> folders;
        std::vector<std::unique_ptr<QProcess>> processes;
        for (int i = 0; i < 4; ++i) {
            folders.push_back(std::make_unique<QTemporaryDir>());
            processes.push_back(std::make_unique<QProcess>());
            processes.back()->start(probe,
                                    {folders.back()->path(), fixture.options.keyEntry.service,
                                     fixture.options.keyEntry.name, u"30000"_s, u"write"_s,
                                     historyKey, u"процесс %1"_s.arg(i)});
        }
        for (const auto& process : processes) {
            QVERIFY(process->waitForFinished(test::patienceMs));
            QCOMPARE(process->readAllStandardOutput().trimmed(), "done"_ba);
        }
        for (size_t i = 0; i < folders.size(); ++i)
            QCOMPARE(waitForTask(
                         openSecureStore(folders.at(i)->path(), fixture.options)->read(historyKey)),
                     std::optional(u"процесс %1"_s.arg(i)));
    }

    // Operations started one after the other without waiting reach the files
    // in the order they were called, also from two stores of one folder.
    void operationsApplyInCallOrder_data() {
        QTest::addColumn<int>("storeCount");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<std::optional<QString>>("expected");
        const QStringList writes{u"write один"_s, u"write два"_s, u"write три"_s, u"write четыре"_s,
                                 u"write пять"_s};
        for (int stores : {1, 2}) {
            const QString suffix = stores == 1 ? u", one store"_s : u", two stores"_s;
            QTest::newRow(qPrintable(u"writes"_s + suffix))
                << stores << writes << std::optional(u"пять"_s);
            QTest::newRow(qPrintable(u"writes then remove"_s + suffix))
                << stores << writes + QStringList{u"remove"_s} << std::optional<QString>();
            QTest::newRow(qPrintable(u"large write then small"_s + suffix))
                << stores << QStringList{u"write large один"_s, u"write два"_s}
                << std::optional(u"два"_s);
            QTest::newRow(qPrintable(u"large write then remove"_s + suffix))
                << stores << QStringList{u"write large один"_s, u"remove"_s}
                << std::optional<QString>();
            QTest::newRow(qPrintable(u"remove then write"_s + suffix))
                << stores << QStringList{u"write один"_s, u"remove"_s, u"write два"_s}
                << std::optional(u"два"_s);
        }
    }
    void operationsApplyInCallOrder() {
        QFETCH(int, storeCount);
        QFETCH(QStringList, steps);
        QFETCH(std::optional<QString>, expected);
        StoreFixture fixture;
        // The key exists already, so no operation waits on its creation.
        QCOMPARE(waitForTask(fixture.open()->read(historyKey)), std::optional<QString>());
        QList<std::shared_ptr<SecureStore>> stores;
        for (int i = 0; i < storeCount; ++i)
            stores.append(fixture.open());
        runWithoutWaiting(stores, steps);
        QCOMPARE(waitForTask(fixture.open()->read(historyKey)), expected);
    }

    // A read started right after a write sees that write.
    void readSeesTheWriteCalledBeforeIt() {
        StoreFixture fixture;
        const auto store = fixture.open();
        QCoro::Task<> writing = store->write(historyKey, u"только что"_s);
        QCoro::Task<std::optional<QString>> reading = store->read(historyKey);
        QCOMPARE(waitForTask(std::move(reading)), std::optional(u"только что"_s));
        waitForTask(std::move(writing));
    }
};

QTEST_GUILESS_MAIN(TestSecureStore)
#include "tst_secure_store.moc"
