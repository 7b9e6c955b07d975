#pragma once

#include "career/career_api.h"
#include "career/career_match.h"
#include "career/career_profile.h"
#include "career/career_profile_store.h"
#include "career/career_prompts.h"
#include "career/daily_vacancy_store.h"
#include "career/vacancy_pipeline.h"
#include "career/vacancy_pipeline_store.h"
#include "career/vacancy_stage.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

namespace mirava {

class Clock;
class UrlOpener;

// The career screen's state and operations: account status, the daily
// selection, the search, the pipeline, the profile and application drafts.
// Every change of state is followed by changed(). Operations that wait check
// afterwards whether the controller still lives: once the screen (and with it
// the controller) is gone, they change nothing and open no dialog; a store
// write already under way still completes. Operations never throw: failures
// show as `errorText` where the screen reports them.
class CareerController : public QObject {
    Q_OBJECT
public:
    // What the controller works with. The prompts, the opener and the clock
    // must outlive it; the rest is copied.
    struct Dependencies {
        CareerApi api;
        CareerSettingsOpener openSettings;
        CareerPrompts& prompts;
        UrlOpener& urlOpener;
        const Clock& clock;
        // The installation ID, read afresh whenever an operation needs it.
        std::function<QString()> installId;
    };

    static constexpr int dailySelectionSize = 5;
    static constexpr int initiallySelectedCount = 3;

    explicit CareerController(Dependencies dependencies, QObject* parent = nullptr);

    // Runs loadProfile, loadPipeline and refreshStatus, without waiting for
    // any of them, as the screen does when it is created.
    void start();

    bool busy() const { return m_busy; }
    bool dailyLoading() const { return m_dailyLoading; }
    bool hhLinked() const { return m_hhLinked; }
    bool habrLinked() const { return m_habrLinked; }
    QString errorText() const { return m_errorText; }
    CareerProfile profile() const { return m_profile; }
    QList<CareerMatch> searchResults() const { return m_searchResults; }
    VacancyPipeline pipeline() const { return m_pipeline; }
    QList<CareerMatch> dailyMatches() const { return m_dailyMatches; }
    QSet<QString> selectedIds() const { return m_selectedIds; }
    // Whether the last search failed: the search area then says nothing of
    // an empty result.
    bool searchFailed() const { return m_searchFailed; }

    // The search input's text; starts as "Project Manager".
    QString queryText() const { return m_queryText; }
    void setQueryText(const QString& text);
    // Ticks or unticks a daily vacancy for batch preparation.
    void setSelected(const QString& vacancyId, bool selected);
    // The pipeline stage of a vacancy, none when it is not in the pipeline.
    std::optional<VacancyStage> stageOf(const QString& vacancyId) const;

    // The profile card's summary: empty for a profile that has only texts
    // the summary does not show.
    QString profileSummary() const;
    // The daily card's status line; empty when the selection is not known
    // (its last load failed, or it was never loaded), so that it never
    // reads as an empty selection beside the error line.
    QString dailyStatusText() const;
    // "Выбрано: N из M" for the daily selection.
    QString selectionText() const;
    // Whether "Подготовить отклики" can run now.
    bool canPrepareSelected() const;

    // Asks the service which accounts are linked, then loads the daily
    // selection. Started at creation and when the application returns to
    // the foreground.
    QCoro::Task<> refreshStatus();
    // Today's selection from storage, or, when there is none for today or
    // `force` is set, a new one of fresh vacancies, stored for the day.
    QCoro::Task<> loadDailyVacancies(bool force = false);
    // Searches with the text of the search input.
    QCoro::Task<> search();
    QCoro::Task<> loadPipeline();
    // Puts the vacancy into the pipeline at `stage`, or removes it for none.
    QCoro::Task<> setStage(CareerVacancy vacancy, std::optional<VacancyStage> stage);
    // Sets or moves the follow-up date of a pipeline entry.
    QCoro::Task<> setFollowUp(TrackedVacancy tracked, QDateTime date);
    QCoro::Task<> loadProfile();
    // Opens the profile dialog and saves a confirmed profile.
    QCoro::Task<> editProfile();
    // Confirms the facts, has the service draft an application and shows it.
    QCoro::Task<> prepare(CareerVacancy vacancy);
    // The same for every ticked daily vacancy at once: all drafts or none.
    QCoro::Task<> prepareSelectedDailyApplications();
    // Open the account linking pages in the browser.
    void connectHh();
    void connectHabr();
    // Opens the vacancy's page in the browser when its address is an http or
    // https one; any other address is not handed over. Whether it was opened.
    bool openVacancyPage(const CareerVacancy& vacancy);

signals:
    void changed();

private:
    void setBusy(bool busy);
    void setErrorText(const QString& text);
    void showDailyMatches(QList<CareerMatch> matches);
    void applyProfile(const CareerProfile& profile);
    void openLoginPage(const QUrl& address, const QString& failureText);
    QCoro::Task<> savePipeline(VacancyPipeline pipeline);

    CareerApi m_api;
    CareerProfileStore m_profileStore;
    VacancyPipelineStore m_pipelineStore;
    DailyVacancyStore m_dailyVacancyStore;
    CareerPrompts& m_prompts;
    UrlOpener& m_urlOpener;
    const Clock& m_clock;
    std::function<QString()> m_installId;

    QString m_queryText = QStringLiteral("Project Manager");
    bool m_busy = true;
    bool m_hhLinked = false;
    bool m_habrLinked = false;
    QString m_errorText;
    CareerProfile m_profile;
    QList<CareerMatch> m_searchResults;
    VacancyPipeline m_pipeline;
    QList<CareerMatch> m_dailyMatches;
    QSet<QString> m_selectedIds;
    bool m_dailyLoading = false;
    bool m_dailyKnown = false;
    bool m_searchFailed = false;
};

} // namespace mirava
