/*
 * Checks how the tunnel service turns a config text into a file, and connect, disconnect and
 * status requests into runs of the Windows service control program, the tunnel manager and the
 * tunnel tool. The tests script a fake set of those programs, build the service from the
 * environment the fake hands out, and run its coroutines to their end. They then compare the
 * returned state or error message with the calls, pauses and files that the fake recorded. Limits
 * in the environment are changed before the service is built from it, and the expected calls are
 * compared as whole argument lists, so a new argument shows up here.
 */
#include "connection/windows_awg_tunnel_exception.h"
#include "connection/windows_awg_tunnel_service.h"
#include "support/fake_windows_tools.h"
#include "support/wait_for_task.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace mirava;
using namespace mirava::test;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

using ServiceState = FakeWindowsTools::ServiceState;
using Role = FakeWindowsTools::Role;
using Behaviour = FakeWindowsTools::Behaviour;

// Lets addColumn and QFETCH carry these enums inside a QVariant. The macro specialises a Qt
// template, so it has to stand outside any namespace and ahead of the first use.
Q_DECLARE_METATYPE(ServiceState)
Q_DECLARE_METATYPE(Role)
Q_DECLARE_METATYPE(Behaviour)

namespace {

// Holds both required sections and one /0 route, so the file written from it differs from this
// text: the route is stored as two /1 halves.
const QString minimalConfig = u"[Interface]\nPrivateKey = cHJpdmF0ZQ==\nAddress = 10.8.0.2/32\n\n"
                              u"[Peer]\nPublicKey = cHVibGlj\nAllowedIPs = 0.0.0.0/0\n"
                              u"Endpoint = 198.51.100.7:51820\n"_s;

// The messages are compared character by character, so a change of wording in the service needs
// the same change here.
const QString damagedComponent =
    u"Компонент подключения Netvane повреждён. Переустановите Netvane."_s;
const QString stillUninstalling =
    u"Windows ещё завершает предыдущее подключение. Подождите несколько секунд и повторите."_s;
const QString uninstallFailed = u"Не удалось выключить предыдущее подключение Netvane."_s;
const QString installRefused =
    u"Windows не разрешила включить подключение. Запустите Netvane от имени администратора."_s;

// Runs the task to its end and drops its result. A task that succeeds yields an empty string,
// which then fails the comparison with an expected message. Exceptions of another type pass
// through and fail the test.
template <typename T> QString failureOf(QCoro::Task<T> task) {
    try {
        waitForTask(std::move(task));
    } catch (const WindowsAwgTunnelException& error) {
        return error.message();
    }
    return {};
}

// Opened without the Text flag, so carriage returns survive and the line break rows can compare
// them. A file that can't be opened reads as an empty string.
QString readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Reduces each recorded call to its program name, the first entry, for tests where the arguments
// don't matter.
QStringList programsCalled(const FakeWindowsTools& tools) {
    QStringList names;
    for (const QStringList& call : tools.calls())
        names.append(call.first());
    return names;
}

// Matches a whole call: program name and arguments, in the same order and with nothing extra.
bool called(const FakeWindowsTools& tools, const QStringList& nameAndArguments) {
    return tools.calls().contains(nameAndArguments);
}

// The service control program is asked for the prefixed service name, while the tunnel programs
// take the bare tunnel name.
const QStringList serviceQuery{u"sc.exe"_s, u"query"_s, u"AmneziaWGTunnel$nvpc"_s};
const QStringList transferQuery{u"awg.exe"_s, u"show"_s, u"nvpc"_s, u"transfer"_s};
const QStringList uninstall{u"amneziawg.exe"_s, u"/uninstalltunnelservice"_s, u"nvpc"_s};

// A function, not a constant like the others, because the config path depends on the fake in use.
// The manager expects the path with the platform's own separators.
QStringList install(const FakeWindowsTools& tools) {
    return {u"amneziawg.exe"_s, u"/installtunnelservice"_s,
            QDir::toNativeSeparators(tools.configFilePath())};
}

#ifdef Q_OS_UNIX
// Returns the permission bits including setuid, setgid and sticky, so a stray special bit also
// fails the comparison. If the file is missing, the result is -1, which equals no real mode.
int modeOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}
#endif

} // namespace

// Qt Test runs the private slots and pairs a test with its rows by the _data suffix, so both have
// to be renamed together. The class has no fields: each test builds its own fake and service.
class TestWindowsAwgTunnelService : public QObject {
    Q_OBJECT
private slots:
    // Both columns are the text after a fixed head. A /0 route is replaced by its two /1 halves,
    // which together cover the same range: for IPv4, first bytes 0 to 127 and 128 to 255.
    void writeConfigSplitsFullTunnelRoutesWithinTheirLine_data() {
        QTest::addColumn<QString>("peerLines");
        QTest::addColumn<QString>("written");
        QTest::newRow("both full-tunnel routes")
            << u"AllowedIPs = 0.0.0.0/0, ::/0\n"_s
            << u"AllowedIPs = 0.0.0.0/1, 128.0.0.0/1, ::/1, 8000::/1\n"_s;
        // A matched line gets its key rewritten in the standard spelling, without indentation and
        // with one space on each side of the equals sign. The value itself has no /0 route and
        // stays.
        QTest::newRow("lower-case key with leading blanks")
            << u"  allowedips=10.0.0.0/8\n"_s << u"AllowedIPs = 10.0.0.0/8\n"_s;
        // The replacement is textual: spacing around the commas is kept and repeated routes are
        // not merged. Three entries, two of them /0, therefore become five.
        QTest::newRow("every occurrence, wherever it stands")
            << u"AllowedIPs\t=  10.0.0.0/8,0.0.0.0/0 ,0.0.0.0/0\n"_s
            << u"AllowedIPs = 10.0.0.0/8,0.0.0.0/1, 128.0.0.0/1 ,0.0.0.0/1, 128.0.0.0/1\n"_s;
        // Only blank lines ahead of the match disappear; the one after it is still there in the
        // result.
        QTest::newRow("blank lines directly before a match go with it")
            << u"PublicKey = cHVibGlj\n\n \t\nAllowedIPs = ::/0\n\nEndpoint = e:1\n"_s
            << u"PublicKey = cHVibGlj\nAllowedIPs = ::/1, 8000::/1\n\nEndpoint = e:1\n"_s;
        // The value is taken from its own line only: the next line stays.
        QTest::newRow("empty value") << u"\nAllowedIPs =\nEndpoint = 198.51.100.7:51820\n"_s
                                     << u"\nAllowedIPs =\nEndpoint = 198.51.100.7:51820\n"_s;
        // A line without a value is no match at all, so its trailing blanks stay here, and in the
        // row above so does the blank line before it.
        QTest::newRow("value of blanks only")
            << u"AllowedIPs = \t\nEndpoint = 198.51.100.7:51820\n"_s
            << u"AllowedIPs = \t\nEndpoint = 198.51.100.7:51820\n"_s;
        // The carriage return must not be taken as part of the value, or it would be lost or end
        // up between routes. The leading blank line goes here too, although it ends in a carriage
        // return and line feed.
        QTest::newRow("Windows line breaks stay")
            << u"\r\nAllowedIPs = 0.0.0.0/0\r\nEndpoint = e:1\r\n"_s
            << u"AllowedIPs = 0.0.0.0/1, 128.0.0.0/1\r\nEndpoint = e:1\r\n"_s;
        // The key has to be complete and first on its line: a comment sign before it, a longer
        // name or another key with a /0 value all prevent the rewrite.
        QTest::newRow("other keys and comments untouched")
            << u"# AllowedIPs = 0.0.0.0/0\nAllowedIPsExtra = 0.0.0.0/0\nEndpoint=0.0.0.0/0\n"_s
            << u"# AllowedIPs = 0.0.0.0/0\nAllowedIPsExtra = 0.0.0.0/0\nEndpoint=0.0.0.0/0\n"_s;
        // The end of the text closes the value as well, and no line break is added.
        QTest::newRow("last line without a line break")
            << u"AllowedIPs = 0.0.0.0/0"_s << u"AllowedIPs = 0.0.0.0/1, 128.0.0.0/1"_s;
    }
    void writeConfigSplitsFullTunnelRoutesWithinTheirLine() {
        QFETCH(QString, peerLines);
        QFETCH(QString, written);
        const FakeWindowsTools tools;
        const WindowsAwgTunnelService driver(tools.environment());
        // Ends with a line break so that the row's text begins on a line of its own. It contains
        // no route line, so it must come back unchanged.
        const QString head = u"[Interface]\nPrivateKey = cHJpdmF0ZQ==\n\n[Peer]\n"_s;
        const WrittenTunnelConfig config = driver.writeConfig(head + peerLines);
        QCOMPARE(config.filePath, tools.configFilePath());
        // The flag is about the file, not the routes: with no earlier file it is set even in the
        // rows where the text stays as it was.
        QVERIFY(config.changed);
        QCOMPARE(readFile(config.filePath), head + written);
    }

    void writeConfigReportsWhetherTheContentChanged() {
        const FakeWindowsTools tools;
        const WindowsAwgTunnelService driver(tools.environment());
        QVERIFY(driver.writeConfig(minimalConfig).changed);
        // The comparison has to use the text after the route split. The raw input still has the /0
        // route while the file holds two /1 routes, so comparing those would report a change on
        // each call.
        QVERIFY(!driver.writeConfig(minimalConfig).changed);
        // Works on a copy, since replace changes the string it is called on.
        const QString other = QString(minimalConfig).replace(u"10.8.0.2"_s, u"10.8.0.3"_s);
        QVERIFY(driver.writeConfig(other).changed);
        QCOMPARE(readFile(tools.configFilePath()).contains(u"10.8.0.3"_s), true);
    }

#ifdef Q_OS_UNIX
    // The file holds the tunnel's private key.
    void configFileIsReadableByItsOwnerOnly_data() {
        QTest::addColumn<bool>("earlierFileReadableByAll");
        QTest::newRow("new file") << false;
        QTest::newRow("earlier file readable by all") << true;
    }
    // Goes through a full connect, so the mode is checked as it stands after the install. An
    // existing file with wider permissions must be narrowed too, not just overwritten.
    void configFileIsReadableByItsOwnerOnly() {
        QFETCH(bool, earlierFileReadableByAll);
        const FakeWindowsTools tools;
        if (earlierFileReadableByAll) {
            // Opening a file for writing doesn't create its folder, so the folder has to exist
            // first.
            QVERIFY(QDir().mkpath(tools.configFolder()));
            QFile earlier(tools.configFilePath());
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("old");
            earlier.close();
            // Sets the mode explicitly, because the mode of a newly created file depends on the
            // umask of the test run.
            QVERIFY(::chmod(QFile::encodeName(tools.configFilePath()).constData(), 0644) == 0);
        }
        const WindowsAwgTunnelService driver(tools.environment());
        waitForTask(driver.connect(minimalConfig));
        QCOMPARE(modeOf(tools.configFilePath()), 0600);
        // The folder's mode is only checked when the service made the folder. In the other row
        // mkpath above made it, with whatever mode the umask gave.
        if (!earlierFileReadableByAll)
            QCOMPARE(modeOf(tools.configFolder()), 0700);
    }
#endif

    void configWithoutBothSectionsIsRejectedUnwritten_data() {
        QTest::addColumn<QString>("config");
        QTest::newRow("no peer") << u"[Interface]\nPrivateKey = cHJpdmF0ZQ==\n"_s;
        QTest::newRow("no interface") << u"[Peer]\nAllowedIPs = 0.0.0.0/0\n"_s;
        // Section names are matched with their case, unlike the AllowedIPs key, which is accepted
        // in lower case.
        QTest::newRow("sections in another case") << u"[interface]\n[peer]\n"_s;
        QTest::newRow("empty") << QString();
    }
    // The rejection has to come before the file is written and before the first program runs,
    // hence the checks for a missing file and an empty call list.
    void configWithoutBothSectionsIsRejectedUnwritten() {
        QFETCH(QString, config);
        const FakeWindowsTools tools;
        const WindowsAwgTunnelService driver(tools.environment());
        QCOMPARE(failureOf(driver.connect(config)), u"Получен некорректный конфиг."_s);
        QVERIFY(!QFileInfo::exists(tools.configFilePath()));
        QCOMPARE(tools.calls(), QList<QStringList>());
    }

    // The engine is checked before anything else: the text is not even looked
    // at, and no program runs.
    void missingEngineIsADamagedComponent_data() {
        QTest::addColumn<bool>("removeWholeFolder");
        QTest::addColumn<bool>("disconnecting");
        QTest::newRow("no engine folder, connect") << true << false;
        QTest::newRow("no engine folder, disconnect") << true << true;
        QTest::newRow("no tunnel manager, connect") << false << false;
        QTest::newRow("no tunnel manager, disconnect") << false << true;
    }
    void missingEngineIsADamagedComponent() {
        QFETCH(bool, removeWholeFolder);
        QFETCH(bool, disconnecting);
        const FakeWindowsTools tools;
        // With a service running, a disconnect would have work to do, so the empty call list below
        // shows that it stopped at the engine check.
        tools.setService(ServiceState::running);
        if (removeWholeFolder)
            tools.removeEngineFolder();
        else
            tools.removeEngineFile(u"x64/amneziawg.exe"_s);
        const WindowsAwgTunnelService driver(tools.environment());
        // The connect rows have two faults at once, a missing manager and a text without sections.
        // The message tells which check came first.
        const QString failure = disconnecting ? failureOf(driver.disconnect())
                                              : failureOf(driver.connect(u"not a config"_s));
        QCOMPARE(failure, damagedComponent);
        QCOMPARE(tools.calls(), QList<QStringList>());
        QVERIFY(!QFileInfo::exists(tools.configFilePath()));
    }

    // The search goes through subfolders and ignores case but compares the whole file name. The
    // path it returns keeps the spelling found on disk.
    void toolsAreFoundAnywhereInTheEngineFolderWhateverTheirCase() {
        const FakeWindowsTools tools;
        tools.removeEngineFile(u"x64/amneziawg.exe"_s);
        tools.removeEngineFile(u"x64/awg.exe"_s);
        tools.addEngineProgram(u"x64/tools/AmneziaWG.EXE"_s);
        // Ends in the tool's name without being the tool, so a search by suffix would wrongly
        // accept it.
        tools.addEngineProgram(u"x64/notawg.exe"_s);
        const WindowsAwgTunnelService driver(tools.environment());
        QCOMPARE(driver.findExecutable(),
                 QDir(tools.engineFolder()).filePath(u"x64/tools/AmneziaWG.EXE"_s));
        QVERIFY(!driver.findToolExecutable());
        // The same service object now finds the tool, so an earlier failed search must not be
        // remembered.
        tools.addEngineProgram(u"bin/AWG.exe"_s);
        QCOMPARE(driver.findToolExecutable().value_or(QString()),
                 QDir(tools.engineFolder()).filePath(u"bin/AWG.exe"_s));
    }

    // Running and stopped both count as installed. A query that is refused, crashes or hangs
    // counts as no service, even though the fake's service is running in those rows.
    void statusReadsTheServiceQuery_data() {
        QTest::addColumn<ServiceState>("service");
        QTest::addColumn<Behaviour>("queryBehaviour");
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<qint64>("receivedBytes");
        QTest::newRow("running") << ServiceState::running << Behaviour::normal << true << true
                                 << qint64(150);
        QTest::newRow("stopped") << ServiceState::stopped << Behaviour::normal << false << true
                                 << qint64(0);
        QTest::newRow("no such service")
            << ServiceState::absent << Behaviour::normal << false << false << qint64(0);
        QTest::newRow("query refused")
            << ServiceState::running << Behaviour::fail << false << false << qint64(0);
        QTest::newRow("query crashes")
            << ServiceState::running << Behaviour::crash << false << false << qint64(0);
        QTest::newRow("query hangs past its limit")
            << ServiceState::running << Behaviour::hang << false << false << qint64(0);
    }
    void statusReadsTheServiceQuery() {
        QFETCH(ServiceState, service);
        QFETCH(Behaviour, queryBehaviour);
        const FakeWindowsTools tools;
        tools.setService(service);
        tools.setBehaviour(Role::serviceQuery, queryBehaviour);
        // Set for each row, so the zeros expected for a service that isn't running can't come from
        // an empty output. The two peers add up to 100 + 50 = 150.
        tools.setTransferOutput(u"a2V5MQ==\t100\t5\na2V5Mg==\t50\t7\n"_s);
        WindowsAwgTunnelEnvironment environment = tools.environment();
        // Keeps the hanging row short: the query is given up after a second.
        environment.queryTimeLimit = 1s;
        const WindowsAwgTunnelService driver(environment);
        const WindowsAwgTunnelState state = waitForTask(driver.status());
        // QTEST compares with the row's column of that name, so these columns need no QFETCH.
        QTEST(state.running, "running");
        QTEST(state.installed, "installed");
        QTEST(state.receivedBytes, "receivedBytes");
        // The tunnel tool is asked only while the service runs.
        QCOMPARE(called(tools, transferQuery), state.running);
    }

    void missingServiceControlProgramMeansNoService() {
        const FakeWindowsTools tools;
        tools.setService(ServiceState::running);
        WindowsAwgTunnelEnvironment environment = tools.environment();
        // A path with no program behind it. Failing to start the query must give the default
        // state, not an exception.
        environment.serviceControlProgram = tools.engineFolder() + u"/missing/sc.exe"_s;
        const WindowsAwgTunnelService driver(environment);
        QCOMPARE(waitForTask(driver.status()), WindowsAwgTunnelState{});
    }

    // Fields are key, received and sent, and only the second is summed. In the first row the third
    // line has just two fields and is left out: 100 + 50 = 150, not 159.
    void transferSumsTheReceivedBytesOfAllPeers_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<Behaviour>("toolBehaviour");
        QTest::addColumn<qint64>("received");
        QTest::newRow("two peers, a short line skipped")
            << u"a2V5MQ==\t100\t5\na2V5Mg==\t50\t7\na2V5Mw==\t9\n"_s << Behaviour::normal
            << qint64(150);
        QTest::newRow("Windows line breaks, spaces and blank lines")
            << u"\r\n  a2V5MQ==   100  5  \r\n\r\na2V5Mg== 50 7\r\n"_s << Behaviour::normal
            << qint64(150);
        // A bad number doesn't spoil the rest: the first peer adds 0 and the second still adds its
        // 50.
        QTest::newRow("a received field that is no number counts as 0")
            << u"a2V5MQ==\tmany\t5\na2V5Mg==\t50\t7\n"_s << Behaviour::normal << qint64(50);
        // The first value is the largest a qint64 can hold, so adding 1 would overflow. The result
        // must then be 0, not a wrapped negative sum.
        QTest::newRow("sum beyond 64 bits")
            << u"k\t9223372036854775807\t1\nk\t1\t1\n"_s << Behaviour::normal << qint64(0);
        QTest::newRow("no output") << QString() << Behaviour::normal << qint64(0);
        // In this row and the next two the scripted 100 must not be reported, because the tool's
        // run didn't end well.
        QTest::newRow("tool fails") << u"k\t100\t5\n"_s << Behaviour::fail << qint64(0);
        QTest::newRow("tool crashes") << u"k\t100\t5\n"_s << Behaviour::crash << qint64(0);
        QTest::newRow("tool hangs past its limit")
            << u"k\t100\t5\n"_s << Behaviour::hang << qint64(0);
    }
    void transferSumsTheReceivedBytesOfAllPeers() {
        QFETCH(QString, output);
        QFETCH(Behaviour, toolBehaviour);
        const FakeWindowsTools tools;
        tools.setService(ServiceState::running);
        tools.setTransferOutput(output);
        tools.setBehaviour(Role::transferQuery, toolBehaviour);
        WindowsAwgTunnelEnvironment environment = tools.environment();
        environment.queryTimeLimit = 1s;
        const WindowsAwgTunnelService driver(environment);
        QTEST(waitForTask(driver.transferStats()), "received");
    }

    // A missing tunnel tool costs only the byte count. The service is still reported as running,
    // and no exception is thrown.
    void transferWithoutTheToolIsZero() {
        const FakeWindowsTools tools;
        tools.setService(ServiceState::running);
        tools.setTransferOutput(u"k\t100\t5\n"_s);
        tools.removeEngineFile(u"x64/awg.exe"_s);
        const WindowsAwgTunnelService driver(tools.environment());
        QCOMPARE(waitForTask(driver.status()),
                 (WindowsAwgTunnelState{.running = true, .installed = true, .receivedBytes = 0}));
    }

    void connectInstallsTheWrittenConfig() {
        const FakeWindowsTools tools;
        tools.setTransferOutput(u"k\t42\t1\n"_s);
        const WindowsAwgTunnelService driver(tools.environment());
        const WindowsAwgTunnelState state = waitForTask(driver.connect(minimalConfig));
        QCOMPARE(state,
                 (WindowsAwgTunnelState{.running = true, .installed = true, .receivedBytes = 42}));
        // Compares the exact sequence: two service queries before the install, one after it, and
        // the transfer query last, once the service is known to run. An additional query anywhere
        // breaks this test.
        QCOMPARE(tools.calls(), (QList<QStringList>{serviceQuery, serviceQuery, install(tools),
                                                    serviceQuery, transferQuery}));
        QCOMPARE(tools.installedConfig(), readFile(tools.configFilePath()));
        // The split route must reach the installed config, not just the file tests above.
        QVERIFY(tools.installedConfig().contains(u"\nAllowedIPs = 0.0.0.0/1, 128.0.0.0/1\n"_s));
    }

    void connectingAgainWithTheSameConfigOnlyAsks() {
        const FakeWindowsTools tools;
        tools.setTransferOutput(u"k\t42\t1\n"_s);
        const WindowsAwgTunnelService driver(tools.environment());
        waitForTask(driver.connect(minimalConfig));
        // Forgets the first connect, so the list below holds the second one's calls alone: one
        // service query and one transfer query, with no install.
        tools.clearCalls();
        const WindowsAwgTunnelState again = waitForTask(driver.connect(minimalConfig));
        QCOMPARE(again.running, true);
        QCOMPARE(programsCalled(tools), (QStringList{u"sc.exe"_s, u"awg.exe"_s}));
    }

    // A changed config, or a service that exists but does not run, is
    // replaced: uninstalled first, then installed.
    void connectReplacesAServiceThatIsNotTheWantedOne_data() {
        QTest::addColumn<ServiceState>("service");
        QTest::addColumn<bool>("sameConfig");
        QTest::newRow("running with another config") << ServiceState::running << false;
        QTest::newRow("stopped with the same config") << ServiceState::stopped << true;
    }
    // Each row leaves one reason for the replacement: a config that was not written before, or a
    // service that is stopped.
    void connectReplacesAServiceThatIsNotTheWantedOne() {
        QFETCH(ServiceState, service);
        QFETCH(bool, sameConfig);
        const FakeWindowsTools tools;
        const WindowsAwgTunnelService driver(tools.environment());
        // Writing the same text beforehand makes connect see an unchanged config, so only the
        // stopped service can trigger the replacement.
        if (sameConfig)
            driver.writeConfig(minimalConfig);
        tools.setService(service);
        QVERIFY(waitForTask(driver.connect(minimalConfig)).running);
        const QList<QStringList> calls = tools.calls();
        // Needed beside the next check: a missing uninstall has index -1, which would pass as
        // being before the install. A missing install also gives -1 and fails there.
        QVERIFY(calls.indexOf(uninstall) >= 0);
        QVERIFY(calls.indexOf(uninstall) < calls.indexOf(install(tools)));
        QCOMPARE(tools.installedConfig(), readFile(tools.configFilePath()));
    }

    // The manager's own error text is reported when there is one. If it gives none, crashes or
    // runs past its limit, the fixed message takes its place.
    void installFailureIsReported_data() {
        QTest::addColumn<Behaviour>("installBehaviour");
        QTest::addColumn<QString>("failure");
        QTest::newRow("with standard error") << Behaviour::fail << u"Error: Access is denied."_s;
        QTest::newRow("without standard error") << Behaviour::failSilently << installRefused;
        QTest::newRow("crashing") << Behaviour::crash << installRefused;
        QTest::newRow("hanging past its limit") << Behaviour::hang << installRefused;
    }
    void installFailureIsReported() {
        QFETCH(Behaviour, installBehaviour);
        const FakeWindowsTools tools;
        tools.setBehaviour(Role::install, installBehaviour);
        WindowsAwgTunnelEnvironment environment = tools.environment();
        environment.managerTimeLimit = 1s;
        const WindowsAwgTunnelService driver(environment);
        QTEST(failureOf(driver.connect(minimalConfig)), "failure");
    }

    // The manager's exit code alone doesn't decide: when the service is found running after a
    // reported failure, connect succeeds and returns the usual state.
    void installReportingFailureWhileTheServiceRunsConnects() {
        const FakeWindowsTools tools;
        tools.setBehaviour(Role::install, Behaviour::failButRun);
        tools.setTransferOutput(u"k\t7\t1\n"_s);
        const WindowsAwgTunnelService driver(tools.environment());
        QCOMPARE(waitForTask(driver.connect(minimalConfig)),
                 (WindowsAwgTunnelState{.running = true, .installed = true, .receivedBytes = 7}));
    }

    // Pauses fall between checks, so a service gone at check n costs n - 1 of them: two for the
    // third check, 19 for the twentieth. A service gone at once costs none.
    void disconnectRemovesTheService_data() {
        QTest::addColumn<ServiceState>("service");
        QTest::addColumn<int>("lingerQueries");
        QTest::addColumn<QList<std::chrono::milliseconds>>("pauses");
        QTest::newRow("no service: nothing to remove")
            << ServiceState::absent << 0 << QList<std::chrono::milliseconds>();
        QTest::newRow("gone at once")
            << ServiceState::running << 0 << QList<std::chrono::milliseconds>();
        QTest::newRow("gone at the third check")
            << ServiceState::running << 3 << QList<std::chrono::milliseconds>{250ms, 250ms};
        QTest::newRow("stopped service gone at the twentieth check")
            << ServiceState::stopped << 20 << QList<std::chrono::milliseconds>(19, 250ms);
    }
    void disconnectRemovesTheService() {
        QFETCH(ServiceState, service);
        QFETCH(int, lingerQueries);
        const FakeWindowsTools tools;
        tools.setService(service);
        // A count of 0 leaves the fake's uninstall at its default behaviour, with the service gone
        // at once.
        if (lingerQueries > 0)
            tools.setBehaviour(Role::uninstall, Behaviour::linger, lingerQueries);
        const WindowsAwgTunnelService driver(tools.environment());
        QCOMPARE(waitForTask(driver.disconnect()), WindowsAwgTunnelState{});
        QCOMPARE(tools.service(), ServiceState::absent);
        // Without a service the manager must not be started, yet disconnect still succeeds.
        QCOMPARE(called(tools, uninstall), service != ServiceState::absent);
        QTEST(tools.pauses(), "pauses");
    }

    // Here the service doesn't go away. The pause also follows the last check, so there are 20
    // pauses, 20 × 250 ms = 5 s in total, against 19 when the twentieth check succeeds.
    void uninstallGivesUpAfterTwentyChecks() {
        const FakeWindowsTools tools;
        tools.setService(ServiceState::running);
        tools.setBehaviour(Role::uninstall, Behaviour::linger, -1);
        const WindowsAwgTunnelService driver(tools.environment());
        QCOMPARE(failureOf(driver.disconnect()), stillUninstalling);
        QCOMPARE(tools.pauses(), QList<std::chrono::milliseconds>(20, 250ms));
        const QList<QStringList> calls = tools.calls();
        // Takes all calls after the uninstall. They must be the 20 service queries and nothing
        // else, so neither a second uninstall nor a transfer query may follow.
        QCOMPARE(calls.mid(calls.indexOf(uninstall) + 1), QList<QStringList>(20, serviceQuery));
    }

    // Unlike a failed install, a failed uninstall gives one fixed message, whether or not the
    // manager wrote an error text.
    void uninstallFailureIsReported_data() {
        QTest::addColumn<Behaviour>("uninstallBehaviour");
        QTest::newRow("with standard error") << Behaviour::fail;
        QTest::newRow("without standard error") << Behaviour::failSilently;
        QTest::newRow("hanging past its limit") << Behaviour::hang;
    }
    void uninstallFailureIsReported() {
        QFETCH(Behaviour, uninstallBehaviour);
        const FakeWindowsTools tools;
        tools.setService(ServiceState::running);
        tools.setBehaviour(Role::uninstall, uninstallBehaviour);
        WindowsAwgTunnelEnvironment environment = tools.environment();
        // Applies to both the disconnect and the connect below, so the hanging row waits out this
        // limit twice.
        environment.managerTimeLimit = 1s;
        const WindowsAwgTunnelService driver(environment);
        QCOMPARE(failureOf(driver.disconnect()), uninstallFailed);
        // A changed config is not installed over the old service either.
        tools.clearCalls();
        // The service is still there after the failed disconnect and no config has been written
        // yet, so connect has to uninstall first and fails at the same step.
        QCOMPARE(failureOf(driver.connect(minimalConfig)), uninstallFailed);
        QVERIFY(!called(tools, install(tools)));
    }
};

// Supplies a main with a QCoreApplication, enough for event-driven waiting without a display. The
// moc file has to be included because the Q_OBJECT class is defined in a source file, not a
// header.
QTEST_GUILESS_MAIN(TestWindowsAwgTunnelService)
#include "tst_windows_awg_tunnel_service.moc"
