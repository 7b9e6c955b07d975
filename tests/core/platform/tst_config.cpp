#include "platform/config.h"
#include "support/test_certificate.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace mirava;
using namespace Qt::StringLiterals;

namespace {

const QString secretToken = u"secret-token-7f3a"_s;

void writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(text), text.size());
}

} // namespace

class TestConfig : public QObject {
    Q_OBJECT
private slots:
    // Beside the executable: "ca.pem" holds a real certificate, "junk.pem"
    // none. A row's file text, when not empty, becomes "mirava.json".
    void loadsFileThenEnvironment_data() {
        QTest::addColumn<QByteArray>("fileText");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("rootCount");
        QTest::addColumn<QStringList>("problemParts");
        const QByteArray full = "{\"service_origin\": \"https://svc.example:8443/\", "
                                "\"access_token\": \"secret-token-7f3a\", "
                                "\"ca_certificates\": \"ca.pem\"}";
        const QStringList noEnvironment;
        const QStringList noProblems;
        const QString offline;

        QTest::newRow("nothing configured")
            << QByteArray() << noEnvironment << offline << QString() << 0 << noProblems;
        QTest::newRow("file only") << full << noEnvironment << u"https://svc.example:8443"_s
                                   << secretToken << 1 << noProblems;
        QTest::newRow("environment overrides the file")
            << full
            << QStringList{u"MIRAVA_SERVICE_ORIGIN=https://127.0.0.1:9443"_s,
                           u"MIRAVA_ACCESS_TOKEN=other"_s, u"MIRAVA_CA_CERTIFICATES=%JUNK%"_s}
            << u"https://127.0.0.1:9443"_s << u"other"_s << 0
            << QStringList{u"MIRAVA_CA_CERTIFICATES: %JUNK% holds no PEM certificate"_s};
        QTest::newRow("environment only")
            << QByteArray()
            << QStringList{u"MIRAVA_SERVICE_ORIGIN=https://svc.example"_s,
                           u"MIRAVA_ACCESS_TOKEN=secret-token-7f3a"_s,
                           u"MIRAVA_CA_CERTIFICATES=%CERT%"_s}
            << u"https://svc.example"_s << secretToken << 1 << noProblems;
        QTest::newRow("empty variable clears the file's origin")
            << full << QStringList{u"MIRAVA_SERVICE_ORIGIN="_s} << offline << secretToken << 1
            << noProblems;
        QTest::newRow("file not JSON")
            << "service_origin=https://svc.example"_ba
            << QStringList{u"MIRAVA_ACCESS_TOKEN=secret-token-7f3a"_s} << offline << secretToken
            << 0 << QStringList{u"mirava.json: it is not a JSON object"_s};
        QTest::newRow("member of the wrong kind")
            << R"({"service_origin": 443, "access_token": "secret-token-7f3a"})"_ba << noEnvironment
            << offline << secretToken << 0
            << QStringList{u"(\"service_origin\"): it must be a text"_s};
        QTest::newRow("unreadable certificates")
            << R"({"ca_certificates": "missing.pem"})"_ba << noEnvironment << offline << QString()
            << 0 << QStringList{u"(\"ca_certificates\"): cannot read "_s};
        QTest::newRow("no certificate in the file")
            << R"({"ca_certificates": "junk.pem"})"_ba << noEnvironment << offline << QString() << 0
            << QStringList{u"(\"ca_certificates\"): %JUNK% holds no PEM certificate"_s};

        const QStringList refusedOrigins{u"http://127.0.0.1:8080"_s,
                                         u"https://svc.example/api"_s,
                                         u"https://svc.example?x=1"_s,
                                         u"https://svc.example#top"_s,
                                         u"https://user:secret-token-7f3a@svc.example"_s,
                                         u"https://"_s,
                                         u"svc.example"_s,
                                         u"ftp://svc.example"_s};
        for (const QString& refused : refusedOrigins)
            QTest::addRow("refused origin %s", qPrintable(refused))
                << full << QStringList{u"MIRAVA_SERVICE_ORIGIN="_s + refused} << offline
                << secretToken << 1
                << QStringList{u"Refused the service origin of MIRAVA_SERVICE_ORIGIN: it must be "
                               u"https://host[:port] with nothing after it; running offline"_s};
    }
    void loadsFileThenEnvironment() {
        QFETCH(QByteArray, fileText);
        QFETCH(QStringList, environment);
        QFETCH(QStringList, problemParts);
        QTemporaryDir exeDir;
        QFile::remove(exeDir.filePath(u"ca.pem"_s));
        QVERIFY(
            QFile::copy(TestCertificate::shared().certificatePath, exeDir.filePath(u"ca.pem"_s)));
        writeFile(exeDir.filePath(u"junk.pem"_s), "not a certificate\n");
        if (!fileText.isEmpty())
            writeFile(exeDir.filePath(u"mirava.json"_s), fileText);
        // Messages name files in the system's own form (backslashes on Windows).
        const auto placeholders = [&exeDir](QString text, bool asShown = false) {
            const auto pathOf = [&exeDir, asShown](const QString& name) {
                const QString path = exeDir.filePath(name);
                return asShown ? QDir::toNativeSeparators(path) : path;
            };
            return text.replace(u"%CERT%"_s, pathOf(u"ca.pem"_s))
                .replace(u"%JUNK%"_s, pathOf(u"junk.pem"_s));
        };
        QProcessEnvironment env;
        for (const QString& assignment : environment) {
            const qsizetype equals = assignment.indexOf(u'=');
            env.insert(assignment.left(equals), placeholders(assignment.mid(equals + 1)));
        }

        const LoadedConfig loaded = Config::load(exeDir.path(), env);

        QTEST(loaded.service.origin, "origin");
        QTEST(loaded.service.accessToken, "token");
        QTEST(int(loaded.service.extraTrustedRoots.size()), "rootCount");
        QCOMPARE(loaded.problems.size(), problemParts.size());
        for (qsizetype i = 0; i < problemParts.size(); ++i) {
            const QString& problem = loaded.problems.at(i);
            QVERIFY2(problem.contains(placeholders(problemParts.at(i), true)), qPrintable(problem));
            QVERIFY2(!problem.contains(secretToken), qPrintable(problem));
            QVERIFY(!problem.contains(u'\n'));
        }
    }

    void relativeCertificatePathFromTheEnvironmentCountsFromTheCurrentFolder() {
        QTemporaryDir exeDir;
        QTemporaryDir workDir;
        QVERIFY(QFile::copy(TestCertificate::shared().certificatePath,
                            workDir.filePath(u"roots.pem"_s)));
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(workDir.path()));
        QProcessEnvironment env;
        env.insert(u"MIRAVA_CA_CERTIFICATES"_s, u"roots.pem"_s);
        const LoadedConfig loaded = Config::load(exeDir.path(), env);
        QVERIFY(QDir::setCurrent(previous));
        QCOMPARE(loaded.problems, QStringList());
        QCOMPARE(loaded.service.extraTrustedRoots.size(), 1);
        QCOMPARE(loaded.service.extraTrustedRoots.first(), TestCertificate::shared().certificate);
    }
};

QTEST_GUILESS_MAIN(TestConfig)
#include "tst_config.moc"
