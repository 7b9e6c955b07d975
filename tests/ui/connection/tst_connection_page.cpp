/*
 * Puts the connection page into a set of tunnel states, idle and busy, and checks what its card
 * then says and whether its button reacts. The data slot supplies the rows; for each row the slot
 * of the same name builds a fresh page, hands it the values, reads the card back, presses the
 * button and, if the row names a file, saves a picture. A separate test looks for the page's fixed
 * texts. The theme is applied once, before the pages are built.
 */
#include "kit/editorial.h"
#include "screens/connection/connection_page.h"
#include "screens/connection/shield_button.h"
#include "screens/connection/vpn_card.h"
#include "support/screenshot_folder.h"
#include "theme/application_theme.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mirava;

// QTest::addColumn accepts only types known to the meta-type system, so the status column depends
// on this declaration.
Q_DECLARE_METATYPE(AwgTunnelStatus)

class TestConnectionPage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        theme::applyApplicationTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    }

    // The card in each of its situations, rendered at 480 × 900 into
    // MIRAVA_SCREENSHOT_DIR when it is set (docs/screenshots), otherwise into
    // a temporary folder.
    void cardShowsItsSituation_data() {
        QTest::addColumn<AwgTunnelStatus>("status");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<bool>("phoneBinding");
        QTest::addColumn<bool>("working");
        // An empty name in this column means that the row is checked but not pictured.
        QTest::addColumn<QString>("screenshot");
        QTest::newRow("switching") << AwgTunnelStatus{} << true << u"Подключаемся"_s
                                   << u"Создаём и проверяем личное подключение"_s << true << false
                                   << u"connection-busy.png"_s;
        QTest::newRow("off") << AwgTunnelStatus{} << false << u"Подключить"_s
                             << u"Нажмите на кнопку справа"_s << true << false
                             << u"connection-off.png"_s;
        // This row differs from "working" in the second field alone: 0 gives the no-internet
        // headline, 4096 the working one.
        QTest::newRow("up without traffic")
            << AwgTunnelStatus{u"up"_s, 0} << false << u"Соединение есть, интернет не проходит"_s
            << u"Handshake получен, но входящий трафик отсутствует"_s << true << false
            << u"connection-no-internet.png"_s;
        QTest::newRow("working") << AwgTunnelStatus{u"up"_s, 4096} << false << u"Всё работает"_s
                                 << u"Handshake свежий, интернет-трафик подтверждён"_s << false
                                 << true << u"connection-working.png"_s;
        // Busy decides the wording, but the shield still follows the tunnel: the headline says
        // connecting while working() stays true.
        QTest::newRow("switching off a working tunnel")
            << AwgTunnelStatus{u"up"_s, 4096} << true << u"Подключаемся"_s
            << u"Создаём и проверяем личное подключение"_s << false << true << QString();
    }
    void cardShowsItsSituation() {
        QFETCH(AwgTunnelStatus, status);
        QFETCH(bool, busy);
        QFETCH(bool, working);
        QFETCH(QString, screenshot);
        // Declared before the page because the page's callback holds a reference to it.
        int toggles = 0;
        ConnectionPage page([&toggles] { ++toggles; });
        page.resize(480, 900);
        page.setValues(status, busy);
        page.show();
        // The isVisible() check below needs a window that is really shown.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        VpnCard* card = page.card();
        QTEST(card->headline()->plainText(), "headline");
        QTEST(card->detail()->text(), "detail");
        QTEST(card->phoneBinding()->isVisible(), "phoneBinding");
        QCOMPARE(card->phoneBinding()->text(), u"Доступ привязан к номеру из профиля"_s);
        QCOMPARE(card->button()->working(), working);
        QCOMPARE(card->button()->isEnabled(), !busy);
        QVERIFY(!card->button()->accessibleName().isEmpty());

        // Only an idle button switches.
        QTest::mouseClick(card->button(), Qt::LeftButton);
        // A disabled button swallows the click, so a busy row stays at 0. The callback merely
        // counts and leaves the page idle, so the Space press that follows is accepted too and
        // brings the count to 2.
        QCOMPARE(toggles, busy ? 0 : 1);
        if (!busy) {
            card->button()->setFocus();
            QTest::keyClick(card->button(), Qt::Key_Space);
            QCOMPARE(toggles, 2);
        }

        if (screenshot.isEmpty())
            return;
        // The folder is deleted with this object, so it has to live until the picture is saved.
        QTemporaryDir scratch;
        const QString folder = test::screenshotFolder(scratch);
        // The keyboard check left the focus on the button; without this its focus mark could get
        // into the picture.
        card->button()->clearFocus();
        QVERIFY(page.grab().toImage().save(QDir(folder).filePath(screenshot)));
    }

    // No status is passed in here: these texts have to be present on a page as it is constructed.
    void pageCarriesItsTexts() {
        ConnectionPage page([] {});
        page.resize(480, 900);
        page.show();
        QStringList texts;
        for (const QLabel* label : page.findChildren<QLabel*>())
            texts.append(label->text());
        QStringList headlines;
        for (const EditorialLabel* label : page.findChildren<EditorialLabel*>())
            headlines.append(label->plainText());
        QVERIFY(headlines.contains(u"Защищённая связь"_s));
        QVERIFY(texts.contains(u"Для привычных сайтов, сервисов и приложений."_s));
        QVERIFY(texts.contains(u"ЗАЩИЩЁННОЕ ПОДКЛЮЧЕНИЕ"_s));
        QVERIFY(texts.contains(u"Доступ уже подтверждён. При первом подключении останется "
                               u"разрешить системный запрос VPN."_s));
    }
};

QTEST_MAIN(TestConnectionPage)
#include "tst_connection_page.moc"
