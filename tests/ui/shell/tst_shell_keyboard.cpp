// The application window driven by the keyboard: Tab walks a page's controls
// from the top down and then reaches the navigation bar once; the bar's
// destinations drawn selected one by one, into MIRAVA_SCREENSHOT_DIR when it
// is set (docs/screenshots), otherwise into a temporary folder.

#include "kit/focus_ring.h"
#include "kit/navigation_bar.h"
#include "net/requests_in_flight.h"
#include "platform/settings_store.h"
#include "screens/app/mirava_app.h"
#include "screens/shell/mirava_shell.h"
#include "shell/application_collaborators.h"
#include "shell/mirava_shell_state.h"
#include "support/fake_clock.h"
#include "support/patience.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace mirava;
using namespace Qt::StringLiterals;

namespace {

const QByteArray profileSettings =
    R"({"mirava_name":"Анна","mirava_phone":"+7 900 000-00-00","mirava_birthday":"1990-03-07",)"
    R"("mirava_sign":"pisces","mirava_assistant_name":"Лев","mirava_assistant_gender":"male"})";

// The application window, offline, over a data folder holding a filled-in
// profile with the default modules.
struct Window {
    QTemporaryDir data;
    std::unique_ptr<MiravaApp> app;

    explicit Window(QSize size) {
        QFile settings(data.filePath(u"settings.json"_s));
        if (!settings.open(QIODevice::WriteOnly) || settings.write(profileSettings) < 0)
            qFatal("cannot write the settings file");
        settings.close();
        ShellDependencies dependencies;
        dependencies.clock = std::make_shared<FakeClock>(QDateTime(QDate(2026, 3, 7), QTime(9, 0)));
        dependencies.openSettings = [file = settings.fileName()] {
            return SettingsStore::open(file);
        };
        dependencies.collaborators = applicationCollaborators(ServiceConfig{}, dependencies.clock);
        app = std::make_unique<MiravaApp>(new MiravaShellState(std::move(dependencies)));
        app->resize(size);
        app->show();
    }

    MiravaShellState& state() const { return app->shell().state(); }
    NavigationBar* navigation() const { return app->findChild<NavigationBar*>(u"navigationBar"_s); }
};

// What a screen reader says for the widget.
QString spokenName(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

QString screenshotFolder(const QTemporaryDir& scratch) {
    const QString folder = qEnvironmentVariableIsSet("MIRAVA_SCREENSHOT_DIR")
                               ? qEnvironmentVariable("MIRAVA_SCREENSHOT_DIR")
                               : scratch.path();
    QDir().mkpath(folder);
    return folder;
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
        // The assistant's cycle nudge, the sign and the forecast's refresh,
        // the affirmation's share, the journal; then the bar.
        QTest::newRow("today") << u"today"_s
                               << QStringList{
                                      u"Заполнить цикл"_s,  u"Рыбы"_s,
                                      u"Обновить"_s,        u"Поделиться"_s,
                                      u"Добавить запись"_s, u"Сегодня"_s,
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
        Window window(QSize(480, 900));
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
        QCOMPARE(stops.last(), window.navigation()->button(window.navigation()->currentIndex()));

        for (qsizetype back = 1; back <= stops.size(); ++back) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QCOMPARE(QApplication::focusWidget(), stops[(stops.size() - back) % stops.size()]);
        }
    }

    // The bar drawn once with each destination selected, one under the other.
    void navigationDestinationsScreenshot() {
        QTemporaryDir scratch;
        Window window(QSize(480, 900));
        QTRY_VERIFY_WITH_TIMEOUT(!window.state().fields().loading, mirava::test::patienceMs);
        NavigationBar* bar = window.navigation();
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
        QVERIFY(sheet.save(QDir(screenshotFolder(scratch)).filePath(u"navigation-bar.png"_s)));
    }
};

QTEST_MAIN(TestShellKeyboard)
#include "tst_shell_keyboard.moc"
