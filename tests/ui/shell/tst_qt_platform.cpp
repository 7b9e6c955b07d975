/*
 * Checks that the link opener turns down addresses that are not web ones, and that the clipboard
 * gives back the text it was given.
 */
#include "platform/qt_clipboard.h"
#include "platform/qt_url_opener.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace mirava;

class TestQtPlatform : public QObject {
    Q_OBJECT

private slots:
    void urlOpenerRefusesAllButWebAddresses_data() {
        QTest::addColumn<QString>("address");
        QTest::newRow("file") << u"file:///etc/passwd"_s;
        QTest::newRow("script") << u"javascript:alert(1)"_s;
        QTest::newRow("mail") << u"mailto:someone@example.com"_s;
        QTest::newRow("custom scheme") << u"ms-settings:network"_s;
        // The scheme alone does not suffice: after three slashes the host is empty and "/path" is
        // the path.
        QTest::newRow("https without host") << u"https:///path"_s;
        QTest::newRow("relative") << u"/mirava/windows/setup.exe"_s;
    }

    void urlOpenerRefusesAllButWebAddresses() {
        QFETCH(QString, address);
        QtUrlOpener opener;
        QVERIFY(!opener.open(QUrl(address)));
    }

    void clipboardRoundTrip() {
        QtClipboard clipboard;
        clipboard.setText(u"Привет, Мира"_s);
        // Cyrillic text shows that more than ASCII survives the round trip.
        QCOMPARE(clipboard.text(), u"Привет, Мира"_s);
    }
};

QTEST_MAIN(TestQtPlatform)
#include "tst_qt_platform.moc"
