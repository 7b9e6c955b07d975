/*
 * Assembles the career screen and keeps it in step with one controller. The controller's `changed`
 * signal leads to `refresh`, which redraws the sections in place and then decides whether to
 * scroll to a new error or to finished search results. The pipeline panel is rebuilt only when its
 * data or the day changes. Members remember the last shown error, the last announced error and a
 * running search, so that repeated signals do not repeat their effects.
 */
#include "screens/career/career_page.h"

#include "accessibility/accessible_marks.h"
#include "accessibility/announcement.h"
#include "async/detached.h"
#include "career/career_controller.h"
#include "kit/editorial.h"
#include "kit/page.h"
#include "kit/section_label.h"
#include "platform/clock.h"
#include "screens/career/career_look.h"
#include "screens/career/daily_card.h"
#include "screens/career/pipeline_panel.h"
#include "screens/career/profile_card.h"
#include "screens/career/search_section.h"
#include "screens/career/sources_card.h"
#include "screens/career/vacancy_list.h"
#include "screens/career/widget_career_prompts.h"

#include <QGuiApplication>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {

CareerPage::CareerPage(CareerPageServices services, QWidget* parent)
    : QWidget(parent), m_services(std::move(services)) {
    // The callback looks up `m_controller` when it runs, since the controller is created next and
    // is given these prompts. Member order matters too: `m_prompts` is declared first and so is
    // destroyed after the controller.
    m_prompts = std::make_unique<WidgetCareerPrompts>(
        this, [this](const CareerVacancy& vacancy) { m_controller->openVacancyPage(vacancy); });
    m_controller = std::make_unique<CareerController>(CareerController::Dependencies{
        CareerApi(m_services.service), m_services.openSettings, *m_prompts, *m_services.urlOpener,
        *m_services.clock, m_services.installId});

    m_sources = new SourcesCard(*m_controller);
    m_error = careerLabel(QString(), 14, QFont::DemiBold, career_colors::accent);
    m_error->setObjectName(u"careerError"_s);
    m_profile = new ProfileCard(*m_controller);
    auto* pipelineHolder = new QWidget;
    m_pipelineLayout = new QVBoxLayout(pipelineHolder);
    m_pipelineLayout->setContentsMargins(0, 0, 0, 0);
    m_pipelineSlot = panel(pipelineHolder);
    m_pipelineSlot->setObjectName(u"pipelineSlot"_s);
    m_daily = new DailyCard(*m_controller);
    m_search = new SearchSection(*m_controller);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_page = new Page;
    m_page->setSpacing(14);
    layout->addWidget(m_page);
    m_page->addWidget(new SectionLabel(u"КАРЬЕРА"_s));
    m_page->addWidget(
        accessibility::heading(editorial(u"Вакансии, на которые стоит откликнуться"_s, 28)));
    m_page->addWidget(m_sources);
    m_page->addWidget(m_error);
    m_page->addWidget(m_profile);
    m_page->addWidget(m_pipelineSlot);
    m_page->addWidget(m_daily);
    m_page->addWidget(m_daily->list());
    m_page->addWidget(m_search);

    connect(m_controller.get(), &CareerController::changed, this, &CareerPage::refresh);
    connect(m_search, &SearchSection::searchStarted, this, [this] { m_searching = true; });
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            &CareerPage::applicationStateChanged);
    // The signals are connected and the first state is drawn before `start`, so no change it
    // reports is missed.
    refresh();
    m_controller->start();
}

// Defined here, where the types held by `unique_ptr` are complete; the header only
// forward-declares them.
CareerPage::~CareerPage() = default;

void CareerPage::applicationStateChanged(Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive)
        runDetached(m_controller->refreshStatus());
}

// Whatever the change, the control the user acted on stays where it was on
// screen. A new error is brought into view, since the line sits at the top of
// a long page; a search that ends shows its results under the search field.
void CareerPage::refresh() {
    const QString error = m_controller->errorText();
    // A search counts as ended at the first change that finds the controller idle after
    // `searchStarted`; changes while it is busy leave the flag set.
    const bool searchEnded = m_searching && !m_controller->busy();
    m_page->changeInPlace([this] { redraw(); });
    // An error that stays the same does not scroll the page again, but one that was cleared in
    // between counts as new.
    if (!error.isEmpty() && error != m_shownError) {
        m_page->release();
        m_page->ensureWidgetVisible(m_error, 0, Page::margin);
    } else if (searchEnded && !m_controller->searchFailed() &&
               !m_controller->searchResults().isEmpty()) {
        m_page->scrollToTop(m_search);
    }
    m_shownError = error;
    if (searchEnded)
        m_searching = false;
}

void CareerPage::redraw() {
    m_sources->refresh();
    // The error line is a label: named by what it says.
    const QString error = m_controller->errorText();
    m_error->setText(error);
    m_error->setVisible(!error.isEmpty());
    announceError();
    m_profile->refresh();
    refreshPipeline();
    m_daily->refresh();
    m_search->refresh();
}

void CareerPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    announceError();
}

void CareerPage::announceError() {
    const QString error = m_controller->errorText();
    // Forgetting a cleared error lets the same text be read out when it returns. A new text is
    // recorded only if `announce` returns true, so a failed attempt is repeated at the next redraw
    // or show.
    if (error.isEmpty())
        m_announcedError.clear();
    else if (error != m_announcedError && accessibility::announce(*this, error))
        m_announcedError = error;
}

void CareerPage::refreshPipeline() {
    const VacancyPipeline pipeline = m_controller->pipeline();
    const QDate today = m_services.clock->today();
    m_pipelineSlot->setVisible(!pipeline.isEmpty());
    // The day is part of the check because the panel is built for `today`: an unchanged pipeline
    // is still rebuilt on the first refresh after midnight.
    if (m_pipelinePanel && pipeline == m_shownPipeline && today == m_pipelineDay)
        return;
    m_shownPipeline = pipeline;
    m_pipelineDay = today;
    // Deletion is deferred because the change may come from one of the panel's own callbacks, with
    // its code still running; hiding it at once keeps it off the screen until then.
    if (m_pipelinePanel) {
        m_pipelinePanel->hide();
        m_pipelinePanel->deleteLater();
        m_pipelinePanel = nullptr;
    }
    if (pipeline.isEmpty())
        return;
    QList<TrackedVacancy> tracked;
    for (const VacancyPipeline::Entry& entry : pipeline.entries())
        tracked.append(entry.second);
    CareerController* controller = m_controller.get();
    m_pipelinePanel = new PipelinePanel(
        tracked, today,
        [controller](CareerVacancy vacancy, std::optional<VacancyStage> stage) {
            // The callback is a plain function that cannot await, so the task is started detached.
            runDetached(controller->setStage(std::move(vacancy), stage));
        },
        [controller](TrackedVacancy entry, QDateTime date) {
            runDetached(controller->setFollowUp(std::move(entry), std::move(date)));
        });
    m_pipelinePanel->setObjectName(u"pipelinePanel"_s);
    m_pipelineLayout->addWidget(m_pipelinePanel);
}

} // namespace mirava
