// The application window driven by the keyboard: Tab walks a page's controls
// from the top down and then reaches the navigation bar once; the bar's
// destinations drawn selected one by one, into MIRAVA_SCREENSHOT_DIR when it
// is set (docs/screenshots), otherwise into a temporary folder.

#include "forecast/daily_content_envelope.h"
#include "kit/focus_ring.h"
#include "kit/navigation_bar.h"
#include "net/requests_in_flight.h"
#include "screens/app/mirava_app.h"
#include "screens/shell/mirava_shell.h"
#include "shell/mirava_shell_state.h"
#include "support/patience.h"
#include "support/screenshot_folder.h"
#include "support/temp_data_dir.h"
#include "support/ui/app_window.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace mirava;
using namespace Qt::StringLiterals;

namespace {

NavigationBar* navigation(const test::AppWindow& window) {
    return window.app->findChild<NavigationBar*>(u"navigationBar"_s);
}

// What a screen reader says for the widget.
QString spokenName(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

} // namespace

class TestShellKeyboard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        MiravaApp::prepare(*static_cast<QApplication*>(QCoreApplication::instance()));
    }

    void cleanupTestCase() {
        QVERIFY(endRequestsInFlight(std::chrono::milliseconds(mirava::test::patienceMs)));
    }

    void tabOrder_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QStringList>("expected");
        // The assistant's cycle nudge, the sign and the forecast's refresh (named
        // by its status line),
        // the affirmation's share, the journal; then the bar.
        QTest::newRow("today") << u"today"_s
                               << QStringList{
                                      u"Заполнить цикл"_s,
                                      u"Рыбы"_s,
                                      QString::fromUtf16(forecast_status::composed),
                                      u"Поделиться"_s,
                                      u"Добавить запись"_s,
                                      u"Сегодня"_s,
                                  };
        // The profile card, the assistant row, one switch per module in the
        // catalogue's order; then the bar.
        QTest::newRow("profile") << u"profile"_s
                                 << QStringList{
                                        u"Изменить профиль"_s,
                                        u"Ассистент, Лев · мужчина"_s,
                                        u"Собеседник"_s,
                                        u"Карьера"_s,
                                        u"Ваш день"_s,
                                        u"Таро"_s,
                                        u"Гороскоп"_s,
                                        u"Лунный ритм"_s,
                                        u"Совместимость"_s,
                                        u"Аффирмация"_s,
                                        u"Настроение"_s,
                                        u"Образ дня"_s,
                                        u"Личный дневник"_s,
                                        u"Защищённое подключение"_s,
                                        u"Цикл"_s,
                                        u"Профиль"_s,
                                    };
    }

    // From the top of the page, Tab visits each control once in reading
    // order, then the selected navigation destination, then starts over;
    // Shift+Tab walks the same way back.
    void tabOrder() {
        QFETCH(QString, section);
        QFETCH(QStringList, expected);
        TempDataDir data;
        data.writeSettingsFile(test::filledInProfile);
        const test::AppWindow window(data);
        QTRY_VERIFY_WITH_TIMEOUT(!window.state().fields().loading, mirava::test::patienceMs);
        window.state().selectSection(section);
        window.app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.app.get()));
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();

        QStringList visited;
        QList<QWidget*> stops;
        constexpr int mostStops = 100;
        for (int i = 0; i < mostStops; ++i) {
            QWidget* from = QApplication::focusWidget();
            QTest::keyClick(from ? from : &window.app->shell(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            QVERIFY(now);
            QVERIFY2(now->isVisible(), qPrintable(now->objectName()));
            QVERIFY(focus_ring::shows(*now));
            if (!stops.isEmpty() && now == stops.first())
                break; // round again
            QVERIFY2(!stops.contains(now), qPrintable(visited.join(u" | "_s)));
            visited << spokenName(now);
            stops << now;
        }
        QCOMPARE(visited, expected);
        QCOMPARE(stops.last(), navigation(window)->button(navigation(window)->currentIndex()));

        for (qsizetype back = 1; back <= stops.size(); ++back) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QCOMPARE(QApplication::focusWidget(), stops[(stops.size() - back) % stops.size()]);
        }
    }

    // The bar drawn once with each destination selected, one under the other.
    void navigationDestinationsScreenshot() {
        QTemporaryDir scratch;
        TempDataDir data;
        data.writeSettingsFile(test::filledInProfile);
        const test::AppWindow window(data);
        QTRY_VERIFY_WITH_TIMEOUT(!window.state().fields().loading, mirava::test::patienceMs);
        NavigationBar* bar = navigation(window);
        QVERIFY(bar && bar->count() >= 2);

        QImage sheet(bar->width(), bar->height() * bar->count(), QImage::Format_ARGB32);
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        QStringList labels;
        for (int i = 0; i < bar->count(); ++i) {
            bar->button(i)->click();
            QCOMPARE(bar->currentIndex(), i);
            QVERIFY(bar->button(i)->isSelected());
            labels << bar->button(i)->text();
            painter.drawImage(0, i * bar->height(), bar->grab().toImage());
        }
        painter.end();
        QCOMPARE(labels, (QStringList{u"Сегодня"_s, u"Лев"_s, u"Карьера"_s, u"Цикл"_s, u"Пара"_s,
                                      u"Профиль"_s}));
        QVERIFY(
            sheet.save(QDir(test::screenshotFolder(scratch)).filePath(u"navigation-bar.png"_s)));
    }
};

QTEST_MAIN(TestShellKeyboard)
#include "tst_shell_keyboard.moc"
