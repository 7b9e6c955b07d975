/*
 * Runs the real shell window in Qt Test against settings files written to a temporary folder, and
 * checks which pages, navigation labels and messages appear. startShell writes the file and hands
 * over to launchShell, which builds the state, the window and a spy on start-up failures;
 * waitUntilLoaded then turns the event loop until the loading flag falls. Qt Test calls init and
 * cleanup around each data row, so folder, window and spy are fresh for every one, while the gate
 * lives as long as the test object. Helpers reach widgets through m_shell, so a shell must have
 * been launched before they are called.
 */
#include "kit/navigation_bar.h"
#include "kit/snackbar.h"
#include "platform/settings_store.h"
#include "screens/onboarding/onboarding_page.h"
#include "screens/shell/mirava_shell.h"
#include "shell/mirava_shell_state.h"
#include "shell/save_failure_notice.h"
#include "support/patience.h"
#include "support/screenshot_folder.h"
#include "support/temp_data_dir.h"

#include <QCoro/QCoroSignal>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mirava;

namespace {

// Members without the surrounding braces, so a row can append further keys before it closes the
// object. All three values count: the same profile without the birthday leads to onboarding.
const QByteArray onboardedProfile =
    R"("mirava_name": "Анна", "mirava_phone": "+79001234567", "mirava_birthday": "1994-10-03")";

// Holds start-up at the forecast step until `release()`.
class Gate : public QObject {
    Q_OBJECT
public:
    // Tells a test that start-up has reached the gate. The signal is not remembered, so a release
    // emitted before the coroutine waits for it would be lost.
    bool entered = false;
    QCoro::Task<> pass(QPointer<MiravaShellState>) {
        entered = true;
        // Suspends start-up here and gives control back to the event loop, which keeps the window
        // responsive while it is held.
        co_await qCoro(this, &Gate::release);
    }
signals:
    void release();
};

} // namespace

class TestMiravaShell : public QObject {
    Q_OBJECT

    std::unique_ptr<TempDataDir> m_dir;
    // A case may replace this by launching again; references returned by the launch helpers are
    // dead from then on.
    std::unique_ptr<MiravaShell> m_shell;
    // Holds the arguments of each startUpFailed signal from the current shell; the first argument
    // is the message text.
    std::unique_ptr<QSignalSpy> m_failures;
    // Not recreated by init or cleanup, so `entered` stays true once set. A further case with a
    // held start-up has to set it back before waiting on it.
    Gate m_gate;

    // A shown shell over the data folder; with `held` start-up waits at the
    // forecast step until the gate opens.
    MiravaShell& startShell(const QByteArray& settingsJson, bool held = false,
                            std::optional<QString> settingsPath = std::nullopt) {
        // The file must be in place before the launch, because start-up reads it.
        m_dir->writeSettingsFile(settingsJson);
        return launchShell(held, std::move(settingsPath));
    }

    // A shown shell over the data folder as it is.
    MiravaShell& launchShell(bool held = false,
                             std::optional<QString> settingsPath = std::nullopt) {
        ShellDependencies deps;
        // The path is settled now and copied into the lambda, so the later call does not depend on
        // this function's arguments. Opening is left to start-up, which lets a failure come out as
        // startUpFailed.
        deps.openSettings = [path = settingsPath.value_or(m_dir->settingsFilePath())] {
            return SettingsStore::open(path);
        };
        // Without `held` the collaborator keeps whatever default ShellDependencies gives it.
        if (held)
            deps.collaborators.loadForecast = [this](QPointer<MiravaShellState> s) {
                return m_gate.pass(s);
            };
        // The new window is built before the assignment destroys the old one. A case that restarts
        // therefore resets m_shell first, or two shells would briefly work on the same folder.
        m_shell = std::make_unique<MiravaShell>(new MiravaShellState(std::move(deps)));
        // Attached before the window is shown and before the event loop turns again, so a failure
        // reported from there on is counted.
        m_failures = std::make_unique<QSignalSpy>(m_shell.get(), &MiravaShell::startUpFailed);
        m_shell->resize(480, 900);
        m_shell->show();
        // QVERIFY returns without a value and cannot be used in a function that returns a
        // reference; qFatal ends the whole run instead of one case.
        if (!QTest::qWaitForWindowExposed(m_shell.get()))
            qFatal("shell window not exposed");
        return *m_shell;
    }

    // For cases where start-up is expected to finish. Unreadable settings or a closed gate leave
    // `loading` set, and the wait would end in qFatal.
    MiravaShell& startLoaded(const QByteArray& settingsJson) {
        startShell(settingsJson);
        return waitUntilLoaded();
    }

    MiravaShell& waitUntilLoaded() {
        MiravaShell& s = *m_shell;
        // qWaitFor processes events while it polls, which is what lets the start-up coroutine go
        // on.
        if (!QTest::qWaitFor([&] { return !s.state().fields().loading; }, mirava::test::patienceMs))
            qFatal("start-up did not finish");
        return s;
    }

    NavigationBar* navigation() const {
        return m_shell->findChild<NavigationBar*>(u"navigationBar"_s);
    }

    // The labels come in bar order, so a position in this list is also a valid index for
    // navigation()->button().
    QStringList navigationLabels() const {
        QStringList labels;
        for (int i = 0; i < navigation()->count(); ++i)
            labels << navigation()->button(i)->text();
        return labels;
    }

    QWidget* visibleSectionPage() const {
        return m_shell->findChild<QStackedWidget*>(u"sectionPages"_s)->currentWidget();
    }

    // Gives -1 when no button has exactly this text; callers either expect that or must not pass
    // it on to button().
    int indexOfLabel(const QString& label) const { return int(navigationLabels().indexOf(label)); }

private slots:
    void init() { m_dir = std::make_unique<TempDataDir>(); }

    void cleanup() {
        // Taken down in reverse order of dependence: the spy watches the shell, and the shell
        // works on files in the folder.
        m_failures.reset();
        m_shell.reset();
        m_dir.reset();
    }

    void sectionsAndLabels_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("default modules, unnamed assistant")
            << QByteArray("{" + onboardedProfile + "}")
            << QStringList{u"Сегодня"_s, u"Ассистент"_s, u"Карьера"_s,
                           u"Цикл"_s,    u"Пара"_s,      u"Профиль"_s};
        // An empty list is not the same as a missing key: the row above has no key and gets the
        // default modules, while this one keeps just Today and Profile.
        QTest::newRow("no modules")
            << QByteArray("{" + onboardedProfile +
                          R"(, "mirava_enabled_modules": [], "mirava_modules_schema": 7})")
            << QStringList{u"Сегодня"_s, u"Профиль"_s};
        // The bar has its own order: the file lists connection, day, companion, yet the assistant
        // stands before the connection section. "day" adds no destination, so three modules give
        // two labels between Today and Profile.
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
        // Indexing is in range because the comparison above has already returned if the two lists
        // differ in length.
        for (int i = 0; i < labels.size(); ++i)
            QCOMPARE(navigation()->button(i)->accessibleName(), labels[i]);
    }

    void narrowWindowShowsEveryDestinationWhole_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("screenshot");
        QTest::newRow("six destinations")
            << QByteArray("{" + onboardedProfile + "}") << 6 << u"navigation-360-six.png"_s;
        // Six modules are on, but "day" has no destination of its own: five module sections plus
        // Today and Profile make seven.
        QTest::newRow("seven destinations")
            << QByteArray("{" + onboardedProfile +
                          R"(, "mirava_enabled_modules": ["companion", "career", "day", "cycle",
                              "connection", "compatibility"], "mirava_modules_schema": 7})")
            << 7 << u"navigation-360-seven.png"_s;
    }

    // At the narrowest window every destination keeps its whole pill and
    // the labels are all drawn at one size or all given as tool tips. The
    // bar is saved into MIRAVA_SCREENSHOT_DIR when it is set
    // (docs/screenshots), otherwise into a temporary folder.
    void narrowWindowShowsEveryDestinationWhole() {
        QFETCH(QByteArray, settings);
        QFETCH(int, count);
        QFETCH(QString, screenshot);
        MiravaShell& s = startLoaded(settings);
        // The new size reaches the bar through later layout events, hence the wait. A bar of
        // exactly 360 pixels also shows that the content did not force the window wider.
        s.resize(360, 640);
        NavigationBar* bar = navigation();
        QTRY_COMPARE_WITH_TIMEOUT(bar->width(), 360, mirava::test::patienceMs);
        QCOMPARE(bar->count(), count);
        for (int i = 0; i < bar->count(); ++i) {
            NavigationButton* button = bar->button(i);
            const QRectF pill = button->pillRect();
            // At least two pixels stay free on both sides. In a button 60 pixels wide, the pill
            // has to lie between 2 and 58.
            QVERIFY(pill.left() >= 2 && pill.right() <= button->width() - 2);
            // Compared with the one flag of the bar, so a mix of buttons with and without labels
            // fails. The accessible name has to hold in both modes.
            QCOMPARE(button->isLabelShown(), bar->labelsShown());
            QCOMPARE(button->toolTip(), bar->labelsShown() ? QString() : button->label());
            QCOMPARE(button->accessibleName(), button->label());
        }
        // Index 3 exists in both rows, so the saved picture shows a destination other than the
        // first as selected.
        QTest::mouseClick(bar->button(3), Qt::LeftButton);
        // Must live until the image is saved, since its folder is deleted at the end of the scope.
        QTemporaryDir scratch;
        const QString folder = test::screenshotFolder(scratch);
        QVERIFY(bar->grab().toImage().save(QDir(folder).filePath(screenshot)));
    }

    void choosingADestinationSelectsItsSection() {
        MiravaShell& s = startLoaded("{" + onboardedProfile + "}");
        // Looked up by label, so the case does not depend on where the bar places the section.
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

        // waitFor runs an event loop until the task is done, so the checks below see the finished
        // change.
        QCoro::waitFor(s.state().setModuleEnabled(u"cycle"_s, false));
        QCOMPARE(visibleSectionPage()->objectName(), u"todayPage"_s);
        QCOMPARE(navigation()->currentIndex(), 0);
        QCOMPARE(indexOfLabel(u"Цикл"_s), -1);
        // The state keeps the choice while the window falls back to Today. That is why switching
        // the module on again brings the cycle page back without another selection.
        QCOMPARE(s.state().fields().section, u"cycle"_s);

        QCoro::waitFor(s.state().setModuleEnabled(u"cycle"_s, true));
        QCOMPARE(visibleSectionPage()->objectName(), u"cyclePage"_s);
        QCOMPARE(navigation()->currentIndex(), indexOfLabel(u"Цикл"_s));
    }

    void hiddenPagesAreBuiltAfterTheFirstFrameAndKept() {
        MiravaShell& s = startLoaded("{" + onboardedProfile + "}");
        const QStringList ids{u"today"_s, u"companion"_s,     u"career"_s,
                              u"cycle"_s, u"compatibility"_s, u"profile"_s};
        // Loading ends before all pages exist; the hidden ones are built as the event loop goes
        // on, so their presence is polled.
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(ids.cbegin(), ids.cend(),
                                             [&](const QString& id) { return s.sectionPage(id); }),
                                 mirava::test::patienceMs);
        QHash<QString, QWidget*> pages;
        for (const QString& id : ids)
            pages.insert(id, s.sectionPage(id));
        // Marks the widget itself. A rebuilt page could by chance get the same address, but it
        // would not carry this property.
        pages[u"career"_s]->setProperty("scrolledTo", 300);

        // Goes through changes that could cause a rebuild: a new label, another section, one
        // module removed and one added.
        s.state().edit([](ShellFields& f) { f.assistantName = u"Мира"_s; });
        s.state().selectSection(u"career"_s);
        QCoro::waitFor(s.state().setModuleEnabled(u"cycle"_s, false));
        QCoro::waitFor(s.state().setModuleEnabled(u"connection"_s, true));
        s.state().selectSection(u"today"_s);

        for (const QString& id : ids) {
            // The cycle page went with its module, so its saved pointer is left alone and must not
            // be dereferenced.
            if (id != u"cycle")
                QCOMPARE(s.sectionPage(id), pages[id]);
        }
        QCOMPARE(pages[u"career"_s]->property("scrolledTo").toInt(), 300);
        QCOMPARE(s.sectionPage(u"cycle"_s), nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(s.sectionPage(u"connection"_s), mirava::test::patienceMs);
    }

    void companionLabelFollowsTheAssistantName() {
        MiravaShell& s = startLoaded("{" + onboardedProfile + "}");
        // Index 1 is the assistant's section, right after Today. Edits reach the bar before edit()
        // returns, so no waiting is needed here.
        QCOMPARE(navigationLabels().value(1), u"Ассистент"_s);
        s.state().edit([](ShellFields& f) { f.assistantName = u"Мира"_s; });
        QCOMPARE(navigationLabels().value(1), u"Мира"_s);
        // An empty name brings back the default label rather than a blank button.
        s.state().edit([](ShellFields& f) { f.assistantName.clear(); });
        QCOMPARE(navigationLabels().value(1), u"Ассистент"_s);
    }

    void loadingShowsOnlyTheProgressIndicator() {
        MiravaShell& s = startShell("{" + onboardedProfile + "}", true);
        // Waits until the coroutine is at the gate, so that the release below is sure to be
        // received.
        QTRY_VERIFY_WITH_TIMEOUT(m_gate.entered, mirava::test::patienceMs);
        QWidget* indicator = s.findChild<QWidget*>(u"loadingIndicator"_s);
        QVERIFY(indicator->isVisible());
        QVERIFY(!navigation()->isVisible());
        QVERIFY(s.state().fields().loading);

        emit m_gate.release();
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
        // Loading finishes for an incomplete profile too; onboarding takes the place of the
        // sections, whose pages are not built yet.
        MiravaShell& s = startLoaded(settings);
        QWidget* onboarding = s.findChild<QWidget*>(u"onboardingPage"_s);
        QVERIFY(onboarding);
        QVERIFY(onboarding->isVisible());
        QVERIFY(!navigation()->isVisible());
        QVERIFY(!s.sectionPage(u"today"_s));
    }

    // The folder's own path is passed as the settings path, so the "{}" written to the usual file
    // is not read. Start-up reports once and stays in the loading state, which rules out
    // startLoaded here.
    void unreadableSettingsEndStartUpWithAMessage() {
        // A folder where the settings file should be cannot be read as one.
        MiravaShell& s = startShell("{}", false, m_dir->path());
        QTRY_COMPARE_WITH_TIMEOUT(m_failures->size(), 1, mirava::test::patienceMs);
        // The message shows the path as the platform writes it, with backslashes on Windows, so
        // the expected text is converted too.
        QVERIFY(m_failures->first().first().toString().contains(
            QDir::toNativeSeparators(m_dir->path())));
        QVERIFY(s.state().fields().loading);
    }

    // A settings file with a bad byte keeps the profile; the window says
    // once where the damaged file was kept, and not again at the next start.
    void damagedSettingsAreToldOnce() {
        // The byte 0xFF cannot occur in UTF-8, while 0xD0 0x90 encodes the letter А. The name is
        // thus one bad byte followed by valid text.
        MiravaShell& s = startLoaded("{\"mirava_name\": \"\xff\xd0\x90нна\", "
                                     "\"mirava_phone\": \"+79001234567\", "
                                     "\"mirava_birthday\": \"1994-10-03\"}");
        QVERIFY(s.state().fields().onboarded());
        QCOMPARE(s.state().fields().phone, u"+79001234567"_s);
        const QStringList copies = QDir(m_dir->path()).entryList({u"settings.json.damaged-*"_s});
        QCOMPARE(copies.size(), 1);
        Snackbar* notice = Snackbar::current(&s);
        QVERIFY(notice);
        QVERIFY2(notice->text().contains(QDir::toNativeSeparators(m_dir->filePath(copies.first()))),
                 qPrintable(notice->text()));
        QVERIFY(notice->closeButton());
        QVERIFY(notice->geometry().bottom() < navigation()->geometry().top());
        QTest::mouseClick(notice->closeButton(), Qt::LeftButton);
        // The notice may take some time to go away after the click, so its absence is polled.
        QTRY_VERIFY_WITH_TIMEOUT(!Snackbar::current(&s), mirava::test::patienceMs);

        // The first shell is gone before the second opens the same folder. launchShell is used
        // because startShell would write the damaged file again.
        m_shell.reset();
        launchShell();
        MiravaShell& again = waitUntilLoaded();
        QVERIFY(again.state().fields().onboarded());
        QVERIFY(!Snackbar::current(&again));
        // The same list as before means the second start made no further copy.
        QCOMPARE(QDir(m_dir->path()).entryList({u"settings.json.damaged-*"_s}), copies);
    }

    // A save that fails during onboarding reaches the user as a short
    // message. The settings folder is replaced by a regular file, which
    // stops every write, also for root.
    void failedOnboardingSaveIsTold() {
        const QString folder = m_dir->filePath(u"profile"_s);
        QVERIFY(QDir().mkpath(folder));
        // The folder exists but holds no settings file, so start-up succeeds and leads to
        // onboarding.
        launchShell(false, folder + u"/settings.json"_s);
        MiravaShell& s = waitUntilLoaded();
        auto* page = s.findChild<OnboardingPage*>(u"onboardingPage"_s);
        QVERIFY(page);
        // Done after loading, so that it is the save and not the start-up that meets the blocked
        // path.
        QVERIFY(QDir(folder).removeRecursively());
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        // The answers are put straight into the page's state; only the final step goes through the
        // real button.
        OnboardingPageState& answers = page->state();
        answers.setAssistantGender(u"female"_s);
        answers.setAssistantNameInput(u"Анна"_s);
        answers.setNameInput(u"Мира"_s);
        answers.setPhoneInput(u"+7 900 123-45-67"_s);
        answers.setBirthday(QDate(1990, 3, 7));
        QTest::mouseClick(page->continueButton(), Qt::LeftButton);

        // There may be no notice yet, so the pointer is tested before its text is read.
        QTRY_VERIFY_WITH_TIMEOUT(Snackbar::current(&s) &&
                                     Snackbar::current(&s)->text() == saveFailedNotice(),
                                 mirava::test::patienceMs);
        // The answers count for the running session even though they could not be stored, and the
        // failed save is not reported as a failed start-up.
        QVERIFY(s.state().fields().onboarded());
        QCOMPARE(m_failures->size(), 0);
    }

    void updateBannerSlotShowsOnlyWithAnUpdate() {
        MiravaShell& s = startLoaded("{" + onboardedProfile + "}");
        QVERIFY(!s.updateBannerSlot()->isVisible());
        // A default-constructed value is enough: the slot depends on whether an update is set, not
        // on its contents.
        s.state().edit([](ShellFields& f) { f.update = NetvaneInternalUpdate{}; });
        QVERIFY(s.updateBannerSlot()->isVisible());
        s.state().edit([](ShellFields& f) { f.update.reset(); });
        QVERIFY(!s.updateBannerSlot()->isVisible());
    }
};

// The .moc include below is needed because classes with Q_OBJECT are defined in this source file
// and not in a header.
QTEST_MAIN(TestMiravaShell)
#include "tst_mirava_shell.moc"
