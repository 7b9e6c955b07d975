#include "platform/settings_store.h"
#include "support/built_program.h"
#include "support/temp_data_dir.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

using namespace mirava;
using namespace Qt::StringLiterals;

namespace {

QString writerProgram() {
    return builtProgram(u"tests/helpers/settings_writer/settings_writer"_s);
}

// The numbers N of the complete "done N" lines the writer printed (ended by
// "\r\n" on Windows, where standard output is in text mode).
QList<int> reportedWrites(const QByteArray& output) {
    QList<int> done;
    static const QRegularExpression line(u"^done (\\d+)\r?$"_s);
    const QList<QByteArray> lines = output.split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) { // the last piece is unterminated
        const auto match = line.match(QString::fromUtf8(lines.at(i)));
        if (match.hasMatch())
            done.append(match.captured(1).toInt());
    }
    return done;
}

} // namespace

class TestSettingsCrash : public QObject {
    Q_OBJECT
private slots:
    // A writer process is killed (SIGKILL) again and again at random moments
    // while it streams writes into one settings file. After every kill the
    // file must still parse and hold every key whose write the writer saw
    // complete, from this run and all earlier ones.
    void killedWriterLosesNoCompletedWrite() {
        QVERIFY2(QFileInfo(writerProgram()).isExecutable(), qPrintable(writerProgram()));
        const quint32 seed = qEnvironmentVariableIsSet("MIRAVA_CRASH_SEED")
                                 ? quint32(qEnvironmentVariableIntValue("MIRAVA_CRASH_SEED"))
                                 : QRandomGenerator::system()->generate();
        QRandomGenerator random(seed);
        const QByteArray context =
            "random seed " + QByteArray::number(seed) + " (set MIRAVA_CRASH_SEED to replay)";
        TempDataDir data;
        QStringList completed;
        int runsKilledWhileStreaming = 0;
        for (int run = 0; run < 55; ++run) {
            const QString prefix = u"r%1_"_s.arg(run);
            QProcess writer;
            writer.start(writerProgram(), {data.settingsFilePath(), prefix, u"1000000"_s});
            QVERIFY2(writer.waitForStarted(), context.constData());
            // A quarter of the runs die while starting up or opening the
            // store; the rest once writes are streaming, whatever the load
            // of the machine makes the start-up cost.
            const bool whileStreaming = random.bounded(4) != 0;
            if (whileStreaming)
                QVERIFY2(writer.waitForReadyRead(10000), writer.readAllStandardError().constData());
            QTest::qWait(int(random.bounded(whileStreaming ? 80 : 40)));
            QVERIFY2(writer.state() == QProcess::Running,
                     writer.readAllStandardError().constData());
            writer.kill();
            QVERIFY2(writer.waitForFinished(), context.constData());
            const QList<int> done = reportedWrites(writer.readAllStandardOutput());
            if (!done.isEmpty())
                ++runsKilledWhileStreaming;
            for (int i = 0; i < done.size(); ++i) {
                QVERIFY2(done.at(i) == i, context.constData());
                completed.append(prefix + QString::number(i));
            }

            // The writer stores 200 "v" followed by N under <prefix>N.
            const auto store = data.openSettings();
            QVERIFY2(!store->damagedFileKeptAt(), context.constData());
            for (const QString& key : completed) {
                const QString message = key + u" lost; "_s + QString::fromLatin1(context);
                QVERIFY2(store->text(key) == QString(200, u'v') + key.section(u'_', 1),
                         qPrintable(message));
            }
        }
        QVERIFY2(runsKilledWhileStreaming >= 25, context.constData());
        const QStringList damaged = QDir(data.path()).entryList({u"*.damaged-*"_s}, QDir::Files);
        QVERIFY2(damaged.isEmpty(), qPrintable(damaged.join(u", ")));
    }
};

QTEST_GUILESS_MAIN(TestSettingsCrash)
#include "tst_settings_crash.moc"
