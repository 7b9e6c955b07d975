/*
 * Runs store operations in a separate probe process whose credential store is absent, locked or
 * silent, and checks that they report a failure and leave the data folder untouched. Where a row
 * asks for a stored value, the test process first writes it through its own keyring; then it takes
 * a snapshot of the folder. The probe gets the same folder and key entry but an altered
 * environment. Afterwards the snapshot must match, and a stored value must still open from the
 * test process.
 */
#include "platform/secure_store.h"
#include "platform/secure_store_options.h"
#include "support/built_program.h"
#include "support/patience.h"
#include "support/wait_for_task.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using namespace mirava;
using namespace Qt::StringLiterals;

namespace {

const QString historyKey = u"mirava_companion_messages_v1"_s;

// Each helper sits in a folder of its own name: "secure_store_probe" gives
// tests/helpers/secure_store_probe/secure_store_probe.
QString helper(const QString& name) {
    return builtProgram(u"tests/helpers/"_s + name + u'/' + name);
}

// Every file and folder under `root`, with the bytes of each file.
QMap<QString, QByteArray> contentsOf(const QString& root) {
    QMap<QString, QByteArray> contents;
    QDirIterator found(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (found.hasNext()) {
        const QString path = found.next();
        QFile file(path);
        // Opening a folder for reading fails, which gives it the marker, so an added or removed
        // empty folder also shows in the comparison.
        contents.insert(path, file.open(QIODevice::ReadOnly) ? file.readAll() : "<folder>"_ba);
    }
    return contents;
}

// How the store meets a credential store other than the test's own: the
// command that runs the probe, and the failure it must report.
struct Surroundings {
    // Empty when the probe is started directly, which also makes the test point it at a bus
    // address where nothing listens.
    QStringList command; // the probe's own arguments follow
    int waitMs = 0;
    QString failureMentions;
};

Surroundings surroundingsNamed(const QString& name) {
    if (name == u"no session bus")
        return {{}, 5000, u"credential store"_s};
    // sh takes the first word after the script as $0 and the rest as $@, so exec turns the shell
    // into the probe, and the probe's exit code reaches the test. The daemon's own output is
    // discarded, which keeps it out of the text the test checks.
    if (name == u"keyring that cannot be unlocked")
        // A fresh keyring daemon with no keyring and no one to type a
        // password: the store cannot get at a key.
        return {{u"dbus-run-session"_s, u"--"_s, u"sh"_s, u"-c"_s,
                 u"gnome-keyring-daemon --start --components=secrets >/dev/null 2>&1; "
                 "exec \"$0\" \"$@\""_s},
                3000,
                u"credential store"_s};
    // The fallback for any other name. The limit and the number in the expected message must
    // change together.
    return {{u"dbus-run-session"_s, u"--"_s, helper(u"silent_secret_service"_s)},
            500,
            u"did not answer within 500 ms"_s};
}

} // namespace

// Without a working credential store every operation fails with a clear
// message and leaves the data folder exactly as it was. Each case runs the
// store in a process of its own, away from the test's keyring.
class TestKeyringFailures : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
#ifndef Q_OS_LINUX
        QSKIP("These are failures of the Secret Service over D-Bus, Linux's credential store");
#endif
    }

    void everyOperationFailsAndChangesNothing_data() {
        QTest::addColumn<QString>("surroundings");
        QTest::addColumn<bool>("storeHoldsAValue");
        QTest::addColumn<QStringList>("operation");
        for (const QString& surroundings :
             {u"no session bus"_s, u"keyring that cannot be unlocked"_s,
              u"keyring that never answers"_s}) {
            // Makes names such as "no session bus: read"; three surroundings with five operations
            // each give 15 rows.
            const auto row = [&](const char* name, bool holdsValue, const QStringList& operation) {
                QTest::newRow(qPrintable(surroundings + u": "_s + QString::fromUtf8(name)))
                    << surroundings << holdsValue << operation;
            };
            row("read", true, {u"read"_s, historyKey});
            row("write over a value", true, {u"write"_s, historyKey, u"новое"_s});
            row("write a new key", true, {u"write"_s, u"other"_s, u"новое"_s});
            row("remove", true, {u"remove"_s, historyKey});
            // Nothing is stored beforehand, so the snapshot is empty and even a newly made folder
            // would fail the row.
            row("first write ever", false, {u"write"_s, historyKey, u"новое"_s});
        }
    }
    void everyOperationFailsAndChangesNothing() {
        QFETCH(QString, surroundings);
        QFETCH(bool, storeHoldsAValue);
        QFETCH(QStringList, operation);
        QVERIFY2(QFileInfo(helper(u"secure_store_probe"_s)).isExecutable(),
                 qPrintable(helper(u"secure_store_probe"_s)));
        QTemporaryDir data;
        QTemporaryDir home;
        SecureStoreOptions options;
        // A new entry name for each row keeps a key made in one row from serving another.
        options.keyEntry = {u"Mirava tests"_s,
                            u"keyring-failures-"_s + QUuid::createUuid().toString()};
        if (storeHoldsAValue)
            waitForTask(openSecureStore(data.path(), options)->write(historyKey, u"старое"_s));
        const QMap<QString, QByteArray> before = contentsOf(data.path());

        const Surroundings around = surroundingsNamed(surroundings);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"HOME"_s, home.path());
        environment.insert(u"XDG_RUNTIME_DIR"_s, home.path());
        environment.remove(u"GNOME_KEYRING_CONTROL"_s);
        // Without a display no password window can open and wait for an answer.
        environment.remove(u"DISPLAY"_s);
        environment.remove(u"WAYLAND_DISPLAY"_s);
        // Only the direct start needs this: dbus-run-session sets the address of its own bus for
        // the program it runs.
        if (around.command.isEmpty())
            environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s,
                               u"unix:path="_s + home.filePath(u"no-bus"_s));
        QStringList command = around.command;
        // The probe reads its arguments by position: folder, service, entry name, limit in
        // milliseconds, then the operation with its own arguments.
        command << helper(u"secure_store_probe"_s) << data.path() << options.keyEntry.service
                << options.keyEntry.name << QString::number(around.waitMs) << operation;
        QProcess probe;
        probe.setProcessEnvironment(environment);
        probe.setProcessChannelMode(QProcess::SeparateChannels);
        // start takes the list by reference, so it sees it without the first word whichever
        // argument is evaluated first.
        probe.start(command.takeFirst(), command);
        QVERIFY(probe.waitForFinished(test::patienceMs));
        const QString output = QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
        const QByteArray errors = probe.readAllStandardError();
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        // The probe reports a failed operation as text on standard output and still exits with 0,
        // so another code means that the probe itself went wrong.
        QVERIFY2(probe.exitCode() == 0, errors.constData());
        QVERIFY2(output.startsWith(u"failed "_s), qPrintable(output));
        QVERIFY2(output.contains(around.failureMentions), qPrintable(output));

        QCOMPARE(contentsOf(data.path()), before);
        // Equal bytes alone would not show that the key survived; reading the value back through
        // the test's own keyring does.
        if (storeHoldsAValue)
            QCOMPARE(waitForTask(openSecureStore(data.path(), options)->read(historyKey)),
                     std::optional(u"старое"_s));
    }
};

QTEST_GUILESS_MAIN(TestKeyringFailures)
#include "tst_keyring_failures.moc"
