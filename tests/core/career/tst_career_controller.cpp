/*
 * Runs CareerController against a reference service process, with dialogs, browser and clock
 * replaced by test doubles. A test usually stores a profile, builds a Screen over the settings
 * file, opens it, and then compares the controller's state with the stored data and the requests
 * the service received. The service process is shared by the whole class, while the settings
 * directory and the clock are new for each test and data row. Request checks therefore count from
 * a position taken just before the action, and faults are set after the loads they must not
 * disturb.
 */
#include "career/career_controller.h"
#include "career/career_profile_store.h"
#include "career/daily_vacancy_store.h"
#include "career/vacancy_pipeline_store.h"
#include "net/http_request.h"
#include "platform/settings_store.h"
#include "platform/url_opener.h"
#include "support/career_fixtures.h"
#include "support/fake_clock.h"
#include "support/patience.h"
#include "support/reference_service_process.h"
#include "support/scripted_career_prompts.h"
#include "support/wait_for_task.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace mirava;
using namespace mirava::test;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// singleDraft_data() has a column of this type, which Qt Test must know as a metatype. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Compared for equality with recorded requests, which are method and path; the query is not part
// of the entry.
const QString vacancySearch = u"GET /api/career/habr/vacancies"_s;
const QString draftRequest = u"POST /api/career/applications/draft"_s;
// The clock's first reading. Ten hours later it is 19:30 on the same date; 24 hours later it is 16
// December, a new day for the selection.
const QDateTime morning(QDate(2026, 12, 15), QTime(9, 30));

// Keeps the order of the list, on which the comparisons with the first three offers depend.
QStringList idsOf(const QList<CareerMatch>& matches) {
    QStringList ids;
    for (const CareerMatch& match : matches)
        ids.append(match.vacancy.id);
    return ids;
}

QStringList idsOf(const QList<CareerVacancy>& vacancies) {
    QStringList ids;
    for (const CareerVacancy& vacancy : vacancies)
        ids.append(vacancy.id);
    return ids;
}

// Equal neighbours count as sorted, and a list with fewer than two matches passes.
bool sortedByScore(const QList<CareerMatch>& matches) {
    for (qsizetype i = 1; i < matches.size(); ++i) {
        if (matches[i - 1].score < matches[i].score)
            return false;
    }
    return true;
}

bool sharesAny(const QStringList& a, const QStringList& b) {
    for (const QString& id : a) {
        if (b.contains(id))
            return true;
    }
    return false;
}

// One career screen over a settings file, with scripted dialogs, a recording
// browser and a clock of the test's.
struct Screen {
    ScriptedCareerPrompts prompts;
    RecordingUrlOpener browser;
    // Declared after the prompts and the browser, so it is destroyed before them; it works on
    // these very objects, which is why answers set later in a test take effect.
    std::unique_ptr<CareerController> controller;

    Screen(const ServiceConfig& service, const QString& settingsPath, const FakeClock& clock,
           const QString& installId, RequestLimits limits = CareerApi::defaultLimits) {
        // The clock belongs to the test and is shared by its screens, so advancing it moves the
        // day for a screen that is already open.
        controller = std::make_unique<CareerController>(CareerController::Dependencies{
            CareerApi(service, limits), settingsIn(settingsPath), prompts, browser, clock,
            [installId] { return installId; }});
    }

    // The operators are const yet give a mutable controller, so a const Screen can still be
    // driven; the tests that change prompts or browser need a non-const one.
    CareerController& operator*() const { return *controller; }
    CareerController* operator->() const { return controller.get(); }

    // Loads what the screen loads when it is created, one after the other.
    void open() const {
        // refreshStatus() also loads the day's selection, which depends on the profile and leaves
        // out tracked vacancies, so these two are loaded before it.
        waitForTask(controller->loadProfile());
        waitForTask(controller->loadPipeline());
        waitForTask(controller->refreshStatus());
    }
};

} // namespace

// The career screen's controller against the reference service.
class TestCareerController : public QObject {
    Q_OBJECT

private:
    // Started once and kept for the class, so its request list and its linked accounts carry over
    // from test to test.
    std::unique_ptr<ReferenceServiceProcess> m_service;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FakeClock> m_clock;
    // Not reset between tests: a fresh id gives each new screen accounts that nobody has linked in
    // the shared service.
    int m_installations = 0;

    QString settingsPath() const { return m_dir->filePath(u"settings.json"_s); }
    QString newInstallation() { return u"career-test-"_s + QString::number(++m_installations); }
    ServiceConfig service() const { return m_service->serviceConfig(); }
    // Writes through the real store into the file the screen will read, so it has to be called
    // before the screen loads its profile.
    void storeProfile(const CareerProfile& profile) const {
        waitForTask(CareerProfileStore(settingsIn(settingsPath())).save(profile));
    }
    // Reads with a store of its own, so it shows what reached the file and not what the controller
    // holds in memory.
    std::optional<DailyVacancyDigest> storedDigest(QDate day) const {
        return waitForTask(DailyVacancyStore(settingsIn(settingsPath())).load(careerDayKey(day)));
    }
    // The requests the service received after the first `skip`.
    QStringList requestsAfter(qsizetype skip) const {
        return m_service->receivedRequests().mid(skip);
    }
    qsizetype requestsSoFar() const { return m_service->receivedRequests().size(); }
    // Opens a login address as the browser would.
    void visit(const QUrl& address) const {
        // The recording browser loads nothing, so an account becomes linked only when a test
        // requests the login address itself.
        HttpRequest request;
        request.url = address;
        const HttpResponse page =
            waitForTask(sendHttpRequest(service(), request, CareerApi::defaultLimits));
        // On a mismatch this returns from visit() alone: the test is marked as failed but runs on.
        QCOMPARE(page.statusCode, 200);
    }

private slots:
    void initTestCase() { m_service = std::make_unique<ReferenceServiceProcess>(); }

    // Qt Test calls this before each data row too, so rows do not see each other's settings.
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_clock = std::make_unique<FakeClock>(morning);
    }

    // Faults live in the shared service. Clearing them here also covers a test that stopped at a
    // failed check.
    void cleanup() { m_service->setFaults({}); }

    void dailySelectionIsBuiltOncePerDay() {
        storeProfile(projectManager());
        const Screen first(service(), settingsPath(), *m_clock, newInstallation());
        const qsizetype before = requestsSoFar();
        // Uses the screen's own start instead of open(); its end is observed through busy().
        first->start();
        QTRY_VERIFY_WITH_TIMEOUT(!first->busy(), test::patienceMs);

        const QList<CareerMatch> offered = first->dailyMatches();
        QCOMPARE(offered.size(), CareerController::dailySelectionSize);
        QVERIFY(sortedByScore(offered));
        // The three best of the five offers start out selected. The list is sorted by score, so
        // they are the first three, and the set comparison ignores their order.
        const QStringList best = idsOf(offered).mid(0, 3);
        QCOMPARE(first->selectedIds(), QSet<QString>(best.cbegin(), best.cend()));
        QCOMPARE(first->selectionText(), u"Выбрано: 3 из 5"_s);
        QVERIFY(requestsAfter(before).contains(vacancySearch));
        const std::optional<DailyVacancyDigest> stored = storedDigest(morning.date());
        QVERIFY(stored);
        QCOMPARE(idsOf(stored->vacancies), idsOf(offered));

        // Still the same date, so the stored selection has to be used again.
        m_clock->advance(10h);
        // Another screen with another installation id over the same file: what it shows can come
        // only from the settings.
        const Screen again(service(), settingsPath(), *m_clock, newInstallation());
        const qsizetype reopened = requestsSoFar();
        again.open();
        // Whole matches are compared, so the scores must come back unchanged as well as the ids.
        QCOMPARE(again->dailyMatches(), offered);
        QVERIFY(!requestsAfter(reopened).contains(vacancySearch));
    }

    void refreshAndNextDayOfferOnlyVacanciesNotOfferedBefore() {
        storeProfile(projectManager());
        const Screen screen(service(), settingsPath(), *m_clock, newInstallation());
        screen.open();
        const QStringList first = idsOf(screen->dailyMatches());
        QCOMPARE(first.size(), CareerController::dailySelectionSize);

        const QList<CareerVacancy> all =
            waitForTask(CareerApi(service()).vacancies(u"Project Manager"_s));
        // The loop does not stop at the first hit, so this ends as the last vacancy found that was
        // not offered. Tracking it makes it a candidate that later selections must leave out.
        CareerVacancy tracked;
        for (const CareerVacancy& vacancy : all) {
            if (!first.contains(vacancy.id))
                tracked = vacancy;
        }
        waitForTask(screen->setStage(tracked, VacancyStage::favorite));

        // The argument forces a new selection although one is already stored for today.
        waitForTask(screen->loadDailyVacancies(true));
        const QStringList refreshed = idsOf(screen->dailyMatches());
        QCOMPARE(refreshed.size(), CareerController::dailySelectionSize);
        QVERIFY(!sharesAny(refreshed, first));
        QVERIFY(!refreshed.contains(tracked.id));
        // A refresh replaces the day's stored selection instead of adding to it.
        QCOMPARE(idsOf(storedDigest(morning.date())->vacancies), refreshed);

        m_clock->advance(24h);
        // Taken after the direct search above, which the service has recorded too and which would
        // otherwise satisfy the check below.
        const qsizetype before = requestsSoFar();
        waitForTask(screen->loadDailyVacancies());
        const QStringList nextDay = idsOf(screen->dailyMatches());
        QVERIFY(requestsAfter(before).contains(vacancySearch));
        // Ten vacancies have been offered and one is tracked by now, so a full selection of five
        // is not required.
        QVERIFY(!nextDay.isEmpty());
        // Both of yesterday's selections stay excluded, also the one that the refresh replaced.
        QVERIFY(!sharesAny(nextDay, first + refreshed));
        QVERIFY(!nextDay.contains(tracked.id));
    }

    void exhaustedSelectionIsStoredEmptyForTheDay() {
        storeProfile(projectManager());
        const Screen screen(service(), settingsPath(), *m_clock, newInstallation());
        screen.open();
        // Each round uses up offers until none are left. The bound of ten ends the test if the
        // selection never runs dry, and the next check then fails.
        for (int refresh = 0; refresh < 10 && !screen->dailyMatches().isEmpty(); ++refresh)
            waitForTask(screen->loadDailyVacancies(true));

        QVERIFY(screen->dailyMatches().isEmpty());
        QVERIFY(screen->selectedIds().isEmpty());
        QCOMPARE(screen->dailyStatusText(), u"Новых подходящих вакансий пока нет."_s);
        QVERIFY(!screen->canPrepareSelected());
        // Running out of vacancies is an ordinary outcome with a status text, not an error.
        QCOMPARE(screen->errorText(), QString());
        const std::optional<DailyVacancyDigest> stored = storedDigest(morning.date());
        // An empty stored selection differs from none at all: it records that today was already
        // searched, which keeps the reopened screen from asking again.
        QVERIFY(stored && stored->vacancies.isEmpty());

        const Screen again(service(), settingsPath(), *m_clock, newInstallation());
        const qsizetype before = requestsSoFar();
        again.open();
        QVERIFY(again->dailyMatches().isEmpty());
        QCOMPARE(again->dailyStatusText(), u"Новых подходящих вакансий пока нет."_s);
        QVERIFY(!requestsAfter(before).contains(vacancySearch));
    }

    void emptyTargetRoleSearchesWithTheSearchText() {
        CareerProfile profile = projectManager();
        profile.targetRole.clear();
        // Two stop factors separated by a semicolon; either of them must rule a vacancy out.
        profile.stopFactors = u"стажировка; холодные звонки"_s;
        storeProfile(profile);
        const Screen screen(service(), settingsPath(), *m_clock, newInstallation());
        screen.open();

        // With no target role in the profile, the search text is what the selection has to go by.
        QCOMPARE(screen->queryText(), u"Project Manager"_s);
        QVERIFY(!screen->dailyMatches().isEmpty());
        for (const CareerMatch& match : screen->dailyMatches()) {
            // contains() is case-sensitive and the words below are lower case, so the checks count
            // on searchableText() being lower case too.
            const QString text = match.vacancy.searchableText();
            QVERIFY2(text.contains(u"project"_s) && text.contains(u"manager"_s),
                     qPrintable(match.vacancy.title));
            QVERIFY2(!text.contains(u"стажировка"_s) && !text.contains(u"холодные звонки"_s),
                     qPrintable(match.vacancy.title));
        }
    }

    void batchPreparationIsAllOrNothing_data() {
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<int>("requestsMade");
        QTest::addColumn<bool>("dialogShown");
        // The number after # picks the request that fails. Drafts are requested one after the
        // other and stop at the first failure: a fault on the second gives two requests, not
        // three.
        QTest::newRow("all three prepared") << QStringList() << 3 << true;
        QTest::newRow("first fails") << QStringList{u"career-draft#1=status:500"_s} << 1 << false;
        QTest::newRow("second fails") << QStringList{u"career-draft#2=status:503"_s} << 2 << false;
        // The first two drafts succeed here, yet they must not be shown without the third.
        QTest::newRow("third not JSON") << QStringList{u"career-draft#3=not-json"_s} << 3 << false;
    }
    void batchPreparationIsAllOrNothing() {
        QFETCH(QStringList, faults);
        QFETCH(int, requestsMade);
        QFETCH(bool, dialogShown);
        storeProfile(projectManager());
        Screen screen(service(), settingsPath(), *m_clock, newInstallation());
        screen.open();
        const QList<CareerMatch> daily = screen->dailyMatches();
        QVERIFY(screen->canPrepareSelected());
        screen.prompts.experienceAnswer = u"  Опыт:\nВела внедрение CRM  "_s;
        // Set after open(), whose own requests have to succeed.
        m_service->setFaults(faults);

        const qsizetype before = requestsSoFar();
        waitForTask(screen->prepareSelectedDailyApplications());

        // One dialog gathers the facts for the whole batch, so the user is not asked three times.
        QCOMPARE(screen.prompts.experienceShown.size(), 1);
        QCOMPARE(screen.prompts.experienceShown[0].title, u"Проверьте факты для 3 откликов"_s);
        QCOMPARE(screen.prompts.experienceShown[0].actionLabel, u"Подготовить все"_s);
        QCOMPARE(screen.prompts.experienceShown[0].initialText,
                 projectManager().applicationContext());
        // The list holds requestsMade copies of the draft request; equality also rules out any
        // other request in between.
        QCOMPARE(requestsAfter(before), QStringList(requestsMade, draftRequest));
        QVERIFY(!screen->busy());
        if (dialogShown) {
            QCOMPARE(screen->errorText(), QString());
            QCOMPARE(screen.prompts.batchesShown.size(), 1);
            QStringList prepared;
            for (const PreparedApplication& application : screen.prompts.batchesShown[0]) {
                prepared.append(application.vacancy.id);
                // The letter names its own vacancy's title, which shows that drafts and vacancies
                // were not mixed up.
                QVERIFY(application.draft.coverLetter.contains(application.vacancy.title));
            }
            // The drafts follow the order of the selection, although the selected ids are a set.
            QCOMPARE(prepared, idsOf(daily).mid(0, 3));
        } else {
            QCOMPARE(screen->errorText(),
                     u"Не удалось подготовить все отклики. Ничего не отправлено."_s);
            QVERIFY(screen.prompts.batchesShown.isEmpty());
        }
    }

    void accountStatusFailures_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("errorText");
        QTest::addColumn<bool>("hhLinked");
        QTest::addColumn<bool>("dailyLoaded");
        // A failing Habr Career status ends the refresh with an error and without a new selection.
        // A failing HeadHunter status is taken as "not linked", and the refresh goes on.
        QTest::newRow("Habr Career status fails")
            << u"career-habr-status=status:503"_s << u"Не удалось связаться с модулем карьеры."_s
            << true << false;
        QTest::newRow("Habr Career status not JSON")
            << u"career-habr-status=not-json"_s << u"Не удалось связаться с модулем карьеры."_s
            << true << false;
        QTest::newRow("HeadHunter status fails: counts as unlinked")
            << u"career-hh-status=status:500"_s << QString() << false << true;
    }
    void accountStatusFailures() {
        QFETCH(QString, fault);
        QFETCH(QString, errorText);
        QFETCH(bool, hhLinked);
        QFETCH(bool, dailyLoaded);
        storeProfile(projectManager());
        Screen screen(service(), settingsPath(), *m_clock, newInstallation());
        // Both accounts are linked first, so that a flag turning false can be told from one that
        // was never true. The addresses are recorded in the order of these calls.
        screen->connectHh();
        screen->connectHabr();
        QCOMPARE(screen.browser.opened.size(), 2);
        visit(screen.browser.opened[0]);
        visit(screen.browser.opened[1]);
        screen.open();
        QVERIFY(screen->hhLinked() && screen->habrLinked());
        const QList<CareerMatch> yesterday = screen->dailyMatches();

        // On the same day the stored selection would be reused and no search would be made in any
        // row, so the clock moves to a day that needs one.
        m_clock->advance(24h);
        m_service->setFaults({fault});
        const qsizetype before = requestsSoFar();
        waitForTask(screen->refreshStatus());

        QCOMPARE(screen->errorText(), errorText);
        // When the Habr Career status fails, the earlier HeadHunter result stays instead of being
        // cleared.
        QCOMPARE(screen->hhLinked(), hhLinked);
        QVERIFY(screen->habrLinked());
        QCOMPARE(requestsAfter(before).contains(vacancySearch), dailyLoaded);
        // Without a new load the screen keeps showing yesterday's matches.
        QCOMPARE(screen->dailyMatches() != yesterday, dailyLoaded);
        QVERIFY(!screen->busy());
    }

    void hungServiceDoesNotKeepTheScreenBusy() {
        storeProfile(projectManager());
        // The service never answers, so the 500ms response limit is what lets each of the three
        // calls end.
        const Screen screen(service(), settingsPath(), *m_clock, newInstallation(),
                            RequestLimits{5s, 500ms});
        // One fault name without a suffix covers the status, search and selection requests alike.
        m_service->setFaults({u"career=hang"_s});

        waitForTask(screen->refreshStatus());
        QVERIFY(!screen->busy());
        QCOMPARE(screen->errorText(), u"Не удалось связаться с модулем карьеры."_s);

        waitForTask(screen->search());
        QVERIFY(!screen->busy());
        QCOMPARE(screen->errorText(), u"Не удалось загрузить вакансии. Попробуйте ещё раз."_s);

        waitForTask(screen->loadDailyVacancies(true));
        // The daily selection has a loading flag of its own, apart from busy().
        QVERIFY(!screen->dailyLoading());
        QCOMPARE(screen->errorText(), u"Не удалось собрать подборку дня."_s);
        // Nothing was loaded before the fault, so there is no earlier selection to keep.
        QVERIFY(screen->dailyMatches().isEmpty());
    }

    void linkingInTheBrowserShowsOnTheNextRefresh() {
        Screen screen(service(), settingsPath(), *m_clock, newInstallation());
        screen.open();
        QVERIFY(!screen->hhLinked());

        screen->connectHh();
        QCOMPARE(screen.browser.opened.size(), 1);
        const QUrl address = screen.browser.opened[0];
        QCOMPARE(address.path(), u"/api/auth/hh/login"_s);
        visit(address);
        // The visit changes the service alone; the controller learns of the link when it next asks
        // for the status.
        QVERIFY(!screen->hhLinked());
        waitForTask(screen->refreshStatus());
        QVERIFY(screen->hhLinked());
        QVERIFY(!screen->habrLinked());
    }

    void closingTheScreenDuringADraftRequestOpensNoDialog() {
        storeProfile(projectManager());
        Screen screen(service(), settingsPath(), *m_clock, newInstallation());
        screen.open();
        const CareerVacancy vacancy = screen->dailyMatches().first().vacancy;
        screen.prompts.experienceAnswer = u"Вела внедрение CRM"_s;
        // The answer comes late enough for the screen to be closed meanwhile.
        m_service->setFaults({u"career-draft=slow:5000"_s});

        const qsizetype before = requestsSoFar();
        // The task starts running at once and is kept in a variable, so the test can act while its
        // request is under way.
        QCoro::Task<> preparing = screen->prepare(vacancy);
        // Closing the screen before the request has arrived would test another case, so the
        // service must have recorded it first.
        QTRY_VERIFY_WITH_TIMEOUT(requestsAfter(before).contains(draftRequest), test::patienceMs);
        // Destroys the controller while its coroutine is suspended. The prompts belong to the
        // Screen and live on, so a dialog opened by mistake would be recorded.
        screen.controller.reset();
        // The task must still come to an end without its controller; it is move-only, hence the
        // move.
        waitForTask(std::move(preparing));

        QVERIFY(screen.prompts.draftsShown.isEmpty());
    }

    void singleDraft_data() {
        QTest::addColumn<bool>("profileFilled");
        // No value stands for a cancelled dialog, which is not the same as an answer made of
        // blanks.
        QTest::addColumn<std::optional<QString>>("facts");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("requested");
        QTest::addColumn<QString>("errorText");
        const QString failure = u"Не удалось подготовить отклик. Попробуйте ещё раз."_s;
        QTest::newRow("filled profile: facts to check")
            << true << std::optional<QString>(u"Факты"_s) << QString() << u"Проверьте факты"_s
            << true << QString();
        QTest::newRow("empty profile: relevant experience")
            << false << std::optional<QString>(u"Факты"_s) << QString() << u"Релевантный опыт"_s
            << true << QString();
        QTest::newRow("cancelled") << true << std::optional<QString>() << QString()
                                   << u"Проверьте факты"_s << false << QString();
        // The answer is trimmed before it is judged, so spaces and a line break count as nothing
        // and no request follows.
        QTest::newRow("blank answer is no answer")
            << true << std::optional<QString>(u"  \n "_s) << QString() << u"Проверьте факты"_s
            << false << QString();
        QTest::newRow("request fails")
            << true << std::optional<QString>(u"Факты"_s) << u"career-draft=status:502"_s
            << u"Проверьте факты"_s << true << failure;
    }
    void singleDraft() {
        QFETCH(bool, profileFilled);
        QFETCH(std::optional<QString>, facts);
        QFETCH(QString, fault);
        QFETCH(QString, title);
        QFETCH(bool, requested);
        QFETCH(QString, errorText);
        if (profileFilled)
            storeProfile(projectManager());
        Screen screen(service(), settingsPath(), *m_clock, newInstallation());
        screen.open();
        // Built by hand: prepare() does not need the vacancy to be part of the day's selection.
        CareerVacancy vacancy;
        vacancy.id = u"7000100"_s;
        vacancy.title = u"Project Manager"_s;
        vacancy.employer = u"Яндекс"_s;
        screen.prompts.experienceAnswer = facts;
        if (!fault.isEmpty())
            m_service->setFaults({fault});

        const qsizetype before = requestsSoFar();
        waitForTask(screen->prepare(vacancy));

        QCOMPARE(screen.prompts.experienceShown.size(), 1);
        QCOMPARE(screen.prompts.experienceShown[0].title, title);
        QCOMPARE(screen.prompts.experienceShown[0].actionLabel, u"Подготовить"_s);
        QCOMPARE(requestsAfter(before).contains(draftRequest), requested);
        QCOMPARE(screen->errorText(), errorText);
        // A draft is shown when a request was made and went well: one in the first two rows, none
        // when cancelled, blank or failed.
        QCOMPARE(screen.prompts.draftsShown.size(), requested && errorText.isEmpty() ? 1 : 0);
        if (!screen.prompts.draftsShown.isEmpty()) {
            QCOMPARE(screen.prompts.draftsShown[0].second, vacancy);
            // A draft appears only in rows that supply facts, so the optional has a value here.
            QVERIFY(screen.prompts.draftsShown[0].first.coverLetter.contains(facts->trimmed()));
        }
        QVERIFY(!screen->busy());
    }

    void searchRatesAndDropsStopFactors() {
        CareerProfile profile = projectManager();
        profile.stopFactors = u"холодные звонки"_s;
        storeProfile(profile);
        Screen screen(service(), settingsPath(), *m_clock, newInstallation());
        screen.open();
        QCOMPARE(screen->queryText(), u"Project Manager"_s);
        // Replaces the text taken from the profile; blanks around it and lower case must not keep
        // the search from finding vacancies.
        screen->setQueryText(u"  project manager  "_s);

        waitForTask(screen->search());
        const QList<CareerMatch> found = screen->searchResults();
        QVERIFY(!found.isEmpty());
        QVERIFY(sortedByScore(found));
        // Vacancies that hit a stop factor are removed from the results, not merely rated lower.
        for (const CareerMatch& match : found)
            QVERIFY2(!match.vacancy.searchableText().contains(u"холодные звонки"_s),
                     qPrintable(match.vacancy.title));
        QCOMPARE(screen->errorText(), QString());

        m_service->setFaults({u"career-vacancies=status:500"_s});
        waitForTask(screen->search());
        QCOMPARE(screen->errorText(), u"Не удалось загрузить вакансии. Попробуйте ещё раз."_s);
        // A failed search reports an error but leaves the earlier results on the screen.
        QCOMPARE(screen->searchResults(), found);
        QVERIFY(!screen->busy());
    }

    void pipelineChangesAreStoredInPlace() {
        Screen screen(service(), settingsPath(), *m_clock, newInstallation());
        waitForTask(screen->loadPipeline());
        CareerVacancy first;
        first.id = u"a"_s;
        first.title = u"Первая"_s;
        first.salaryLabel = u"Зарплата не указана"_s;
        // Copies the salary label too, so the two vacancies differ in id and title alone.
        CareerVacancy second = first;
        second.id = u"b"_s;
        second.title = u"Вторая"_s;
        const QDateTime followUp(QDate(2026, 12, 20), QTime(0, 0));

        waitForTask(screen->setStage(first, VacancyStage::favorite));
        waitForTask(screen->setStage(second, VacancyStage::applied));
        waitForTask(screen->setFollowUp(*screen->pipeline().value(u"a"_s), followUp));
        first.title = u"Первая, обновлённая"_s;
        // Setting a stage for an id already tracked updates that entry: it takes over the new
        // title and stage but must keep the follow-up date set above.
        waitForTask(screen->setStage(first, VacancyStage::interview));

        // The updated vacancy stays in first place instead of moving behind "b".
        QCOMPARE(screen->pipeline().ids(), (QStringList{u"a"_s, u"b"_s}));
        const TrackedVacancy moved = *screen->pipeline().value(u"a"_s);
        QCOMPARE(moved.stage, VacancyStage::interview);
        QCOMPARE(moved.followUpAt, std::optional<QDateTime>(followUp));
        QCOMPARE(moved.vacancy.title, u"Первая, обновлённая"_s);
        QCOMPARE(screen->stageOf(u"b"_s), std::optional<VacancyStage>(VacancyStage::applied));

        // Passing no stage takes the vacancy out of the pipeline.
        waitForTask(screen->setStage(second, std::nullopt));
        QCOMPARE(screen->stageOf(u"b"_s), std::optional<VacancyStage>());
        const VacancyPipeline stored =
            waitForTask(VacancyPipelineStore(settingsIn(settingsPath())).load());
        // Compares the file's content with the controller's memory as a whole, so the stage, date,
        // order and removal must all have been stored.
        QCOMPARE(stored, screen->pipeline());
    }

    void profileEditIsStoredAndFillsTheSearch() {
        Screen screen(service(), settingsPath(), *m_clock, newInstallation());
        waitForTask(screen->loadProfile());
        QCOMPARE(screen->profileSummary(),
                 u"Заполните профиль один раз — Mirava настроит поиск и будет подставлять факты "
                 "в отклики."_s);

        // No answer has been scripted yet, so this edit counts as cancelled and the profile stays
        // empty.
        waitForTask(screen->editProfile());
        QCOMPARE(screen.prompts.profileShown, QList<CareerProfile>{CareerProfile()});
        QCOMPARE(screen->profile(), CareerProfile());

        screen.prompts.profileAnswer = projectManager();
        // The role is changed from the fixture's, so the new search text can only come from this
        // edit.
        screen.prompts.profileAnswer->targetRole = u"Системный аналитик"_s;
        waitForTask(screen->editProfile());
        QCOMPARE(screen->profile(), *screen.prompts.profileAnswer);
        QCOMPARE(screen->queryText(), u"Системный аналитик"_s);
        QCOMPARE(screen->profileSummary(),
                 u"Системный аналитик · Jira, Agile, Scrum · от 150000 ₽"_s);
        QCOMPARE(waitForTask(CareerProfileStore(settingsIn(settingsPath())).load()),
                 *screen.prompts.profileAnswer);

        CareerProfile experienceOnly;
        experienceOnly.experience = u"Пять лет в агентстве"_s;
        screen.prompts.profileAnswer = experienceOnly;
        waitForTask(screen->editProfile());
        // The invitation to fill in the profile is for an empty one. This profile has experience
        // but nothing the summary lists, so the summary is blank.
        QCOMPARE(screen->profileSummary(), QString());
        // A profile without a target role leaves the current search text alone.
        QCOMPARE(screen->queryText(), u"Системный аналитик"_s);
    }

    void onlyWebAddressesReachTheBrowser_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        // Just http and https are let through. An address without a scheme is refused, not
        // completed.
        QTest::newRow("https") << u"https://career.habr.com/vacancies/7000100"_s << true;
        QTest::newRow("http") << u"http://hh.ru/vacancy/1"_s << true;
        QTest::newRow("javascript") << u"javascript:alert(1)"_s << false;
        QTest::newRow("file") << u"file:///etc/passwd"_s << false;
        QTest::newRow("custom scheme") << u"ms-settings:network"_s << false;
        QTest::newRow("no scheme") << u"career.habr.com/vacancies/1"_s << false;
        QTest::newRow("empty") << QString() << false;
    }
    void onlyWebAddressesReachTheBrowser() {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        // Opening a vacancy page needs no service, so the configuration is empty.
        Screen screen(ServiceConfig{}, settingsPath(), *m_clock, newInstallation());
        CareerVacancy vacancy;
        vacancy.alternateUrl = address;

        QCOMPARE(screen->openVacancyPage(vacancy), opened);
        // A refused address must not even be handed to the browser; the return value alone would
        // not show that.
        QCOMPARE(screen.browser.opened, opened ? QList<QUrl>{QUrl(address)} : QList<QUrl>());
    }

    void loginPagesThatCannotOpenAreReported_data() {
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("browserOpens");
        QTest::addColumn<QString>("hhError");
        QTest::addColumn<QString>("habrError");
        const QString hh = u"Не удалось открыть авторизацию HH."_s;
        const QString habr = u"Не удалось открыть авторизацию Хабр Карьеры."_s;
        QTest::newRow("opened") << true << true << QString() << QString();
        QTest::newRow("browser refuses") << true << false << hh << habr;
        QTest::newRow("no service configured") << false << true << hh << habr;
    }
    void loginPagesThatCannotOpenAreReported() {
        QFETCH(bool, online);
        QFETCH(bool, browserOpens);
        QFETCH(QString, hhError);
        QFETCH(QString, habrError);
        // A fixed id, since it appears in the expected addresses below.
        Screen screen(online ? service() : ServiceConfig{}, settingsPath(), *m_clock,
                      u"install-1"_s);
        screen.browser.opens = browserOpens;

        screen->connectHh();
        QCOMPARE(screen->errorText(), hhError);
        screen->connectHabr();
        // connectHabr() sets its own outcome, so the HeadHunter message does not remain in place.
        QCOMPARE(screen->errorText(), habrError);
        // Opening a login page is not yet a link, even when it succeeds.
        QVERIFY(!screen->hhLinked() && !screen->habrLinked());
        if (online) {
            // The browser records an address also when it refuses to open it, so both online rows
            // expect the same two.
            QCOMPARE(screen.browser.opened,
                     (QList<QUrl>{QUrl(m_service->origin() +
                                       u"/api/auth/hh/login?installation_id=install-1"_s),
                                  QUrl(m_service->origin() +
                                       u"/api/auth/habr/login?installation_id=install-1"_s)}));
        } else {
            // Without a service there is no address to open, and the browser is not asked at all.
            QVERIFY(screen.browser.opened.isEmpty());
        }
    }

    void uncheckingEveryVacancyDisablesTheBatch() {
        storeProfile(projectManager());
        Screen screen(service(), settingsPath(), *m_clock, newInstallation());
        screen.open();
        for (const QString& id : screen->selectedIds())
            screen->setSelected(id, false);

        QVERIFY(!screen->canPrepareSelected());
        QCOMPARE(screen->selectionText(), u"Выбрано: 0 из 5"_s);
        // Called despite the disabled action: with nothing selected it must return without asking
        // for facts.
        waitForTask(screen->prepareSelectedDailyApplications());
        QVERIFY(screen.prompts.experienceShown.isEmpty());
    }
};

// Supplies the QCoreApplication whose event loop the tasks and timers need, without requiring a
// display.
QTEST_GUILESS_MAIN(TestCareerController)
#include "tst_career_controller.moc"
