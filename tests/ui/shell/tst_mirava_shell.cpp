#include "kit/navigation_bar.h"
#include "platform/settings_store.h"
#include "screens/shell/mirava_shell.h"
#include "shell/mirava_shell_state.h"
#include "support/patience.h"
#include "support/temp_data_dir.h"

#include <QCoro/QCoroSignal>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mirava;

namespace {

const QByteArray onboardedProfile =
    R"("mirava_name": "Анна", "mirava_phone": "+79001234567", "mirava_birthday": "1994-10-03")";

// Holds start-up at the forecast step until `release()`.
class Gate : public QObject {
    Q_OBJECT
public:
    bool entered = false;
    QCoro::Task<> pass(QPointer<MiravaShellState>) {
        entered = true;
        co_await qCoro(this, &Gate::release);
    }
signals:
    void release();
};

} // namespace

class TestMiravaShell : public QObject {
    Q_OBJECT

    std::unique_ptr<TempDataDir> dir;
    std::unique_ptr<MiravaShell> shell;
    std::unique_ptr<QSignalSpy> failures;
    Gate gate;

    // A shown shell over the data folder; with `held` start-up waits at the
    // forecast step until the gate opens.
    MiravaShell& startShell(const QByteArray& settingsJson, bool held = false,
                            std::optional<QString> settingsPath = std::nullopt) {
        dir->writeSettingsFile(settingsJson);
        ShellDependencies deps;
        deps.openSettings = [path = settingsPath.value_or(dir->settingsFilePath())] {
            return SettingsStore::open(path);
        };
        if (held)
            deps.collaborators.loadForecast = [this](QPointer<MiravaShellState> s) {
                return gate.pass(s);
            };
        shell = std::make_unique<MiravaShell>(new MiravaShellState(std::move(deps)));
        failures = std::make_unique<QSignalSpy>(shell.get(), &MiravaShell::startUpFailed);
        shell->resize(480, 900);
        shell->show();
        if (!QTest::qWaitForWindowExposed(shell.get()))
            qFatal("shell window not exposed");
        return *shell;
    }

    MiravaShell& startLoaded(const QByteArray& settingsJson) {
        MiravaShell& s = startShell(settingsJson);
        if (!QTest::qWaitFor([&] { return !s.state().fields().loading; }, mirava::test::patienceMs))
            qFatal("start-up did not finish");
        return s;
    }

    NavigationBar* navigation() const {
        return shell->findChild<NavigationBar*>(u"navigationBar"_s);
    }

    QStringList navigationLabels() const {
        QStringList labels;
        for (int i = 0; i < navigation()->count(); ++i)
            labels << navigation()->button(i)->text();
        return labels;
    }

    QWidget* visibleSectionPage() const {
        return shell->findChild<QStackedWidget*>(u"sectionPages"_s)->currentWidget();
    }

    int indexOfLabel(const QString& label) const { return int(navigationLabels().indexOf(label)); }

private slots:
    void init() { dir = std::make_unique<TempDataDir>(); }

    void cleanup() {
        failures.reset();
        shell.reset();
        dir.reset();
    }

    void sectionsAndLabels_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("default modules, unnamed assistant")
            << QByteArray("{" + onboardedProfile + "}")
            << QStringList{u"Сегодня"_s, u"Ассистент"_s, u"Карьера"_s,
                           u"Цикл"_s,    u"Пара"_s,      u"Профиль"_s};
        QTest::newRow("no modules")
            << QByteArray("{" + onboardedProfile +
                          R"(, "mirava_enabled_modules": [], "mirava_modules_schema": 7})")
            << QStringList{u"Сегодня"_s, u"Профиль"_s};
        QTest::newRow("connection and a named assistant")
            << QByteArray("{" + onboardedProfile +
                          R"(, "mirava_assistant_name": "Лея",
                              "mirava_enabled_modules": ["connection", "day", "companion"],
                              "mirava_modules_schema": 7})")
            << QStringList{u"Сегодня"_s, u"Лея"_s, u"Связь"_s, u"Профиль"_s};
    }

    void sectionsAndLabels() {
        QFETCH(QByteArray, settings);
        QFETCH(QStringList, labels);
        startLoaded(settings);
        QVERIFY(navigation()->isVisible());
        QCOMPARE(navigationLabels(), labels);
        QCOMPARE(navigation()->currentIndex(), 0);
        QCOMPARE(visibleSectionPage()->objectName(), u"todayPage"_s);
        for (int i = 0; i < labels.size(); ++i)
            QCOMPARE(navigation()->button(i)->accessibleName(), labels[i]);
    }

    void choosingADestinationSelectsItsSection() {
        MiravaShell& s = startLoaded("{" + onboardedProfile + "}");
        const int cycle = indexOfLabel(u"Цикл"_s);
        QTest::mouseClick(navigation()->button(cycle), Qt::LeftButton);
        QCOMPARE(s.state().fields().section, u"cycle"_s);
        QCOMPARE(navigation()->currentIndex(), cycle);
        QCOMPARE(visibleSectionPage(), s.sectionPage(u"cycle"_s));
        QVERIFY(visibleSectionPage()->isVisible());
    }

    void switchingOffTheSelectedSectionShowsToday() {
        MiravaShell& s = startLoaded("{" + onboardedProfile + "}");
        s.state().selectSection(u"cycle"_s);
        QCOMPARE(visibleSectionPage()->objectName(), u"cyclePage"_s);

        QCoro::waitFor(s.state().setModuleEnabled(u"cycle"_s, false));
        QCOMPARE(visibleSectionPage()->objectName(), u"todayPage"_s);
        QCOMPARE(navigation()->currentIndex(), 0);
        QCOMPARE(indexOfLabel(u"Цикл"_s), -1);
        QCOMPARE(s.state().fields().section, u"cycle"_s);

        QCoro::waitFor(s.state().setModuleEnabled(u"cycle"_s, true));
        QCOMPARE(visibleSectionPage()->objectName(), u"cyclePage"_s);
        QCOMPARE(navigation()->currentIndex(), indexOfLabel(u"Цикл"_s));
    }

    void hiddenPagesAreBuiltAfterTheFirstFrameAndKept() {
        MiravaShell& s = startLoaded("{" + onboardedProfile + "}");
        const QStringList ids{u"today"_s, u"companion"_s,     u"career"_s,
                              u"cycle"_s, u"compatibility"_s, u"profile"_s};
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(ids.cbegin(), ids.cend(),
                                             [&](const QString& id) { return s.sectionPage(id); }),
                                 mirava::test::patienceMs);
        QHash<QString, QWidget*> pages;
        for (const QString& id : ids)
            pages.insert(id, s.sectionPage(id));
        pages[u"career"_s]->setProperty("scrolledTo", 300);

        s.state().edit([](ShellFields& f) { f.assistantName = u"Мира"_s; });
        s.state().selectSection(u"career"_s);
        QCoro::waitFor(s.state().setModuleEnabled(u"cycle"_s, false));
        QCoro::waitFor(s.state().setModuleEnabled(u"connection"_s, true));
        s.state().selectSection(u"today"_s);

        for (const QString& id : ids) {
            if (id != u"cycle")
                QCOMPARE(s.sectionPage(id), pages[id]);
        }
        QCOMPARE(pages[u"career"_s]->property("scrolledTo").toInt(), 300);
        QCOMPARE(s.sectionPage(u"cycle"_s), nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(s.sectionPage(u"connection"_s), mirava::test::patienceMs);
    }

    void companionLabelFollowsTheAssistantName() {
        MiravaShell& s = startLoaded("{" + onboardedProfile + "}");
        QCOMPARE(navigationLabels().value(1), u"Ассистент"_s);
        s.state().edit([](ShellFields& f) { f.assistantName = u"Мира"_s; });
        QCOMPARE(navigationLabels().value(1), u"Мира"_s);
        s.state().edit([](ShellFields& f) { f.assistantName.clear(); });
        QCOMPARE(navigationLabels().value(1), u"Ассистент"_s);
    }

    void loadingShowsOnlyTheProgressIndicator() {
        MiravaShell& s = startShell("{" + onboardedProfile + "}", true);
        QTRY_VERIFY_WITH_TIMEOUT(gate.entered, mirava::test::patienceMs);
        QWidget* indicator = s.findChild<QWidget*>(u"loadingIndicator"_s);
        QVERIFY(indicator->isVisible());
        QVERIFY(!navigation()->isVisible());
        QVERIFY(s.state().fields().loading);

        emit gate.release();
        QTRY_VERIFY_WITH_TIMEOUT(!s.state().fields().loading, mirava::test::patienceMs);
        QVERIFY(!indicator->isVisible());
        QVERIFY(navigation()->isVisible());
    }

    void incompleteProfileShowsOnboarding_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::newRow("empty store") << QByteArray("{}");
        QTest::newRow("no birthday")
            << QByteArray(R"({"mirava_name": "Анна", "mirava_phone": "+79001234567"})");
    }

    void incompleteProfileShowsOnboarding() {
        QFETCH(QByteArray, settings);
        MiravaShell& s = startLoaded(settings);
        QWidget* onboarding = s.findChild<QWidget*>(u"onboardingPage"_s);
        QVERIFY(onboarding);
        QVERIFY(onboarding->isVisible());
        QVERIFY(!navigation()->isVisible());
        QVERIFY(!s.sectionPage(u"today"_s));
    }

    void unreadableSettingsEndStartUpWithAMessage() {
        // A folder where the settings file should be cannot be read as one.
        MiravaShell& s = startShell("{}", false, dir->path());
        QTRY_COMPARE_WITH_TIMEOUT(failures->size(), 1, mirava::test::patienceMs);
        QVERIFY(failures->first().first().toString().contains(dir->path()));
        QVERIFY(s.state().fields().loading);
    }

    void updateBannerSlotShowsOnlyWithAnUpdate() {
        MiravaShell& s = startLoaded("{" + onboardedProfile + "}");
        QVERIFY(!s.updateBannerSlot()->isVisible());
        s.state().edit([](ShellFields& f) { f.update = NetvaneInternalUpdate{}; });
        QVERIFY(s.updateBannerSlot()->isVisible());
        s.state().edit([](ShellFields& f) { f.update.reset(); });
        QVERIFY(!s.updateBannerSlot()->isVisible());
    }
};

QTEST_MAIN(TestMiravaShell)
#include "tst_mirava_shell.moc"
