/*
 * Runs the career screen as coroutines over the service API, three stores and the dialogs.
 * Operations that touch members after a wait first test a QPointer to the controller, and they
 * call the API and the stores through copies held in their own frames. refreshStatus leads into
 * loadDailyVacancies, whose result passes through showDailyMatches and becomes the selection that
 * batch preparation reads. Pipeline and profile edits go to the store first and reach memory only
 * once the save has succeeded. The status, search and draft operations share one busy flag and one
 * error text.
 */
#include "career/career_controller.h"

#include "async/detached.h"
#include "career/vacancy_selection.h"
#include "platform/clock.h"
#include "platform/url_opener.h"

#include <QPointer>
#include <exception>

namespace mirava {
namespace {

namespace texts {
const QString statusFailed = QStringLiteral("Не удалось связаться с модулем карьеры.");
const QString dailyFailed = QStringLiteral("Не удалось собрать подборку дня.");
const QString searchFailed = QStringLiteral("Не удалось загрузить вакансии. Попробуйте ещё раз.");
const QString draftFailed = QStringLiteral("Не удалось подготовить отклик. Попробуйте ещё раз.");
const QString batchFailed =
    QStringLiteral("Не удалось подготовить все отклики. Ничего не отправлено.");
const QString hhLoginFailed = QStringLiteral("Не удалось открыть авторизацию HH.");
const QString habrLoginFailed = QStringLiteral("Не удалось открыть авторизацию Хабр Карьеры.");
} // namespace texts

} // namespace

// The settings opener goes to all three stores, so it is copied, while the API and the
// installation ID callback have one user each and are moved.
CareerController::CareerController(Dependencies dependencies, QObject* parent)
    : QObject(parent), m_api(std::move(dependencies.api)),
      m_profileStore(dependencies.openSettings), m_pipelineStore(dependencies.openSettings),
      m_dailyVacancyStore(dependencies.openSettings), m_prompts(dependencies.prompts),
      m_urlOpener(dependencies.urlOpener), m_clock(dependencies.clock),
      m_installId(std::move(dependencies.installId)) {}

// The three tasks interleave at their waits and may finish in any order. The daily load behind
// refreshStatus does not depend on loadProfile having finished, since it reads the profile from
// the store itself.
void CareerController::start() {
    runDetached(loadProfile());
    runDetached(loadPipeline());
    runDetached(refreshStatus());
}

void CareerController::setQueryText(const QString& text) {
    // An unchanged text emits nothing, so an input field that writes its text back on changed()
    // does not start a loop.
    if (text == m_queryText)
        return;
    m_queryText = text;
    emit changed();
}

void CareerController::setSelected(const QString& vacancyId, bool selected) {
    if (m_selectedIds.contains(vacancyId) == selected)
        return;
    QSet<QString> ids = m_selectedIds;
    if (selected)
        ids.insert(vacancyId);
    else
        ids.remove(vacancyId);
    m_selectedIds = ids;
    emit changed();
}

std::optional<VacancyStage> CareerController::stageOf(const QString& vacancyId) const {
    if (const std::optional<TrackedVacancy> tracked = m_pipeline.value(vacancyId))
        return tracked->stage;
    return std::nullopt;
}

QString CareerController::profileSummary() const {
    if (m_profile.isEmpty())
        return QStringLiteral("Заполните профиль один раз — Mirava настроит поиск и будет "
                              "подставлять факты в отклики.");
    // Empty parts leave no stray separator: a role "Designer" without skills and with a threshold
    // of 150000 gives "Designer · от 150000 ₽".
    QStringList items;
    for (const QString& text : {m_profile.targetRole, m_profile.skills}) {
        if (!text.isEmpty())
            items.append(text);
    }
    if (m_profile.minimumSalary > 0)
        items.append(QStringLiteral("от %1 ₽").arg(m_profile.minimumSalary));
    return items.join(QStringLiteral(" · "));
}

QString CareerController::dailyStatusText() const {
    // The list is tested before the loading flag, so during a reload, or after a failed one, the
    // line goes on describing the matches still shown.
    if (!m_dailyMatches.isEmpty())
        return QStringLiteral("Только свежие и ещё не просмотренные варианты. Лучшие — выше.");
    if (m_dailyLoading)
        return QStringLiteral("Подбираю свежие вакансии по вашему профилю…");
    return m_dailyKnown ? QStringLiteral("Новых подходящих вакансий пока нет.") : QString();
}

QString CareerController::selectionText() const {
    // A new list of five reads "Выбрано: 3 из 5", because showDailyMatches ticks the first three.
    return QStringLiteral("Выбрано: %1 из %2").arg(m_selectedIds.size()).arg(m_dailyMatches.size());
}

bool CareerController::canPrepareSelected() const {
    return !m_selectedIds.isEmpty() && !m_busy;
}

void CareerController::setBusy(bool busy) {
    m_busy = busy;
    emit changed();
}

void CareerController::setErrorText(const QString& text) {
    m_errorText = text;
    emit changed();
}

void CareerController::showDailyMatches(QList<CareerMatch> matches) {
    // Ticks are rebuilt from the new list, so the user's earlier ones are lost on every successful
    // load, even when the stored selection of the same day is read again. Five matches give three
    // ticks, two give two, and an empty list gives none.
    QSet<QString> selected;
    for (qsizetype i = 0; i < matches.size() && i < initiallySelectedCount; ++i)
        selected.insert(matches[i].vacancy.id);
    m_dailyMatches = std::move(matches);
    m_selectedIds = selected;
    emit changed();
}

void CareerController::applyProfile(const CareerProfile& profile) {
    m_profile = profile;
    // A saved role replaces whatever the search input holds, including text the user has typed. A
    // profile without a role leaves the input alone.
    if (!profile.targetRole.isEmpty())
        m_queryText = profile.targetRole;
    emit changed();
}

QCoro::Task<> CareerController::refreshStatus() {
    // The coroutine can outlive the controller. The QPointer turns null when the object is
    // destroyed, so it has to be tested after every wait, before any member is used.
    QPointer<CareerController> self(this);
    m_busy = true;
    m_errorText.clear();
    emit changed();
    // Copied into the coroutine frame because m_api would be gone if the controller were destroyed
    // during a request.
    const CareerApi api = m_api;

    bool hh = false;
    try {
        hh = co_await api.hhConnected(m_installId());
    } catch (const std::exception&) {
        // An unanswered HeadHunter status counts as an unlinked account.
    }
    if (!self)
        co_return;
    // The optional keeps a failed request apart from an answer of "not linked". Without a Habr
    // answer both link flags keep their old values, the daily selection is not loaded and the
    // error line is set.
    std::optional<bool> habr;
    try {
        habr = co_await api.habrConnected(m_installId());
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;

    if (habr) {
        m_hhLinked = hh;
        m_habrLinked = *habr;
        emit changed();
        // The busy flag stays set during this wait, which keeps canPrepareSelected() false until
        // the list is in place. If a daily load is already running, the call returns at once and
        // that load finishes on its own.
        co_await loadDailyVacancies(false);
        if (!self)
            co_return;
    } else {
        m_errorText = texts::statusFailed;
    }
    // The changed() emitted here also announces an error text set just above.
    setBusy(false);
}

QCoro::Task<> CareerController::loadDailyVacancies(bool force) {
    // Only one load runs at a time. A second call, even a forced one, is dropped and not queued.
    if (m_dailyLoading)
        co_return;
    QPointer<CareerController> self(this);
    m_dailyLoading = true;
    emit changed();
    const CareerProfileStore profileStore = m_profileStore;
    const DailyVacancyStore dailyStore = m_dailyVacancyStore;
    const CareerApi api = m_api;

    std::optional<QList<CareerMatch>> matches;
    try {
        // Read from the store and not from m_profile, which may still be empty shortly after
        // start().
        const CareerProfile profile = co_await profileStore.load();
        if (!self)
            co_return;
        // The key is taken once, so a load that runs past midnight still saves its selection under
        // the day it began.
        const QString dayKey = careerDayKey(m_clock.today());
        std::optional<DailyVacancyDigest> digest;
        if (!force) {
            // With `force` set this step is skipped, so the digest stays empty and a new selection
            // is built even if one is stored.
            digest = co_await dailyStore.load(dayKey);
            if (!self)
                co_return;
        }
        if (!digest) {
            const QString query =
                profile.targetRole.isEmpty() ? m_queryText.trimmed() : profile.targetRole;
            const QList<CareerVacancy> fetched = co_await api.vacancies(query);
            if (!self)
                co_return;
            const QStringList seenIds = co_await dailyStore.seenIds();
            if (!self)
                co_return;
            // Both the ids the store reports as seen and the vacancies already in the pipeline are
            // kept out of the new selection.
            QSet<QString> excludedIds(seenIds.cbegin(), seenIds.cend());
            for (const QString& id : m_pipeline.ids())
                excludedIds.insert(id);
            const DailyVacancyDigest built{
                dayKey, pickDailyVacancies(fetched, excludedIds, profile, dailySelectionSize)};
            // A failed save throws and skips the rating below, so the whole load counts as failed
            // although the vacancies were fetched.
            co_await dailyStore.save(built);
            if (!self)
                co_return;
            digest = built;
        }
        // Scores are worked out on each load, so a stored selection is rated against the profile
        // as it is now.
        matches = ratedMatches(digest->vacancies, profile);
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    // After a failure the previous matches and ticks stay in place; only the known flag and the
    // error text change.
    m_dailyKnown = matches.has_value();
    if (matches)
        showDailyMatches(std::move(*matches));
    else
        m_errorText = texts::dailyFailed;
    m_dailyLoading = false;
    emit changed();
}

QCoro::Task<> CareerController::search() {
    QPointer<CareerController> self(this);
    m_busy = true;
    m_errorText.clear();
    emit changed();
    const CareerApi api = m_api;

    std::optional<QList<CareerVacancy>> fetched;
    try {
        fetched = co_await api.vacancies(m_queryText.trimmed());
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    // A failed search keeps the earlier results in m_searchResults. The flag tells the screen that
    // they do not answer the last query.
    m_searchFailed = !fetched;
    // Filtering and rating use the profile held when the answer arrives, which may be newer than
    // the one at the start of the search.
    if (fetched)
        m_searchResults = ratedMatches(withoutStopFactors(*fetched, m_profile), m_profile);
    else
        m_errorText = texts::searchFailed;
    setBusy(false);
}

QCoro::Task<> CareerController::loadPipeline() {
    QPointer<CareerController> self(this);
    const VacancyPipelineStore store = m_pipelineStore;
    VacancyPipeline stored;
    try {
        stored = co_await store.load();
    } catch (const std::exception&) {
        // The failure is not reported, and the pipeline in memory stays as it was. No member is
        // touched, so no lifetime check is needed here.
        co_return;
    }
    if (!self)
        co_return;
    m_pipeline = stored;
    emit changed();
}

// Takes the pipeline by value so that the frame owns it throughout the save. m_pipeline is
// replaced only afterwards and so does not run ahead of the store.
QCoro::Task<> CareerController::savePipeline(VacancyPipeline pipeline) {
    QPointer<CareerController> self(this);
    const VacancyPipelineStore store = m_pipelineStore;
    try {
        co_await store.save(pipeline);
    } catch (const std::exception&) {
        // A pipeline that could not be saved is not shown either.
        co_return;
    }
    if (!self)
        co_return;
    m_pipeline = pipeline;
    emit changed();
}

QCoro::Task<> CareerController::setStage(CareerVacancy vacancy, std::optional<VacancyStage> stage) {
    VacancyPipeline updated = m_pipeline;
    if (stage) {
        // Moving a vacancy to another stage keeps its follow-up date; a vacancy new to the
        // pipeline starts without one. Removal drops the date with the entry.
        const std::optional<TrackedVacancy> previous = updated.value(vacancy.id);
        // The id is copied before the vacancy is moved from, because the order in which call
        // arguments are evaluated is not fixed and the move could empty it.
        const QString id = vacancy.id;
        updated.insert(id, TrackedVacancy{std::move(vacancy), *stage,
                                          previous ? previous->followUpAt : std::nullopt});
    } else {
        updated.remove(vacancy.id);
    }
    // savePipeline does its own lifetime check and nothing here uses a member afterwards, so this
    // coroutine needs no QPointer.
    co_await savePipeline(std::move(updated));
}

QCoro::Task<> CareerController::setFollowUp(TrackedVacancy tracked, QDateTime date) {
    VacancyPipeline updated = m_pipeline;
    const QString id = tracked.vacancy.id;
    // The vacancy and the stage come from the argument, not from the current pipeline, so the
    // caller has to pass an up-to-date entry.
    updated.insert(id, TrackedVacancy{std::move(tracked.vacancy), tracked.stage, date});
    co_await savePipeline(std::move(updated));
}

QCoro::Task<> CareerController::loadProfile() {
    QPointer<CareerController> self(this);
    const CareerProfileStore store = m_profileStore;
    CareerProfile stored;
    try {
        stored = co_await store.load();
    } catch (const std::exception&) {
        co_return;
    }
    if (!self)
        co_return;
    applyProfile(stored);
}

QCoro::Task<> CareerController::editProfile() {
    QPointer<CareerController> self(this);
    CareerPrompts& prompts = m_prompts;
    const std::optional<CareerProfile> edited = co_await prompts.editProfile(m_profile);
    // No value means the dialog was not confirmed; neither the store nor the screen changes then.
    if (!self || !edited)
        co_return;
    const CareerProfileStore store = m_profileStore;
    try {
        co_await store.save(*edited);
    } catch (const std::exception&) {
        // A profile that could not be saved is not shown either.
        co_return;
    }
    if (!self)
        co_return;
    // This also puts the new role into the search input. The daily selection is not reloaded and
    // takes up the profile at its next load.
    applyProfile(*edited);
}

QCoro::Task<> CareerController::prepare(CareerVacancy vacancy) {
    QPointer<CareerController> self(this);
    CareerPrompts& prompts = m_prompts;
    // The known facts are offered for checking. If the profile has none, the title asks for
    // relevant experience instead.
    const QString context = m_profile.applicationContext();
    const QString title =
        context.isEmpty() ? QStringLiteral("Релевантный опыт") : QStringLiteral("Проверьте факты");
    const std::optional<QString> answer =
        co_await prompts.confirmExperience(context, title, QStringLiteral("Подготовить"));
    // A blank answer counts as a cancel. This comes before the busy flag is set, so there is
    // nothing to reset.
    if (!self || !answer || answer->trimmed().isEmpty())
        co_return;
    const QString facts = answer->trimmed();

    setBusy(true);
    const CareerApi api = m_api;
    std::optional<ApplicationDraft> draft;
    try {
        draft = co_await api.prepareApplication(facts, m_installId(), vacancy);
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    if (draft) {
        // The screen stays busy for as long as the draft dialog is open.
        co_await prompts.showDraft(*draft, vacancy);
        if (!self)
            co_return;
    } else {
        m_errorText = texts::draftFailed;
    }
    setBusy(false);
}

QCoro::Task<> CareerController::prepareSelectedDailyApplications() {
    // The batch is fixed here, in display order and before the first wait, so later changes to the
    // ticks or the list do not affect it.
    QList<CareerVacancy> chosen;
    for (const CareerMatch& match : std::as_const(m_dailyMatches)) {
        if (m_selectedIds.contains(match.vacancy.id))
            chosen.append(match.vacancy);
    }
    if (chosen.isEmpty())
        co_return;

    QPointer<CareerController> self(this);
    CareerPrompts& prompts = m_prompts;
    const QString title = QStringLiteral("Проверьте факты для %1 откликов").arg(chosen.size());
    const std::optional<QString> answer = co_await prompts.confirmExperience(
        m_profile.applicationContext(), title, QStringLiteral("Подготовить все"));
    if (!self || !answer || answer->trimmed().isEmpty())
        co_return;
    const QString facts = answer->trimmed();

    m_busy = true;
    m_errorText.clear();
    emit changed();
    const CareerApi api = m_api;
    QList<PreparedApplication> prepared;
    // Drafts are requested one after another with the same confirmed facts, and the first failure
    // ends the loop.
    for (const CareerVacancy& vacancy : std::as_const(chosen)) {
        std::optional<ApplicationDraft> draft;
        try {
            draft = co_await api.prepareApplication(facts, m_installId(), vacancy);
        } catch (const std::exception&) {
        }
        if (!self)
            co_return;
        if (!draft)
            break;
        prepared.append(PreparedApplication{vacancy, *draft});
    }
    // Equal sizes mean that no request failed. If the second of three fails, one draft has been
    // collected, 1 differs from 3, and none is shown.
    if (prepared.size() == chosen.size()) {
        co_await prompts.showBatchDrafts(prepared);
        if (!self)
            co_return;
    } else {
        m_errorText = texts::batchFailed;
    }
    setBusy(false);
}

void CareerController::openLoginPage(const QUrl& address, const QString& failureText) {
    if (!openWebAddress(m_urlOpener, address))
        setErrorText(failureText);
}

void CareerController::connectHh() {
    openLoginPage(m_api.hhLoginUri(m_installId()), texts::hhLoginFailed);
}

void CareerController::connectHabr() {
    openLoginPage(m_api.habrLoginUri(m_installId()), texts::habrLoginFailed);
}

// Unlike the login pages, a failure here leaves the error text alone and is only returned, so the
// caller has to report it.
bool CareerController::openVacancyPage(const CareerVacancy& vacancy) {
    return openWebAddress(m_urlOpener, QUrl(vacancy.alternateUrl));
}

} // namespace mirava
