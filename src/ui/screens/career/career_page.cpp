#include "screens/career/career_page.h"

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
    : QWidget(parent), services_(std::move(services)) {
    prompts_ = std::make_unique<WidgetCareerPrompts>(
        this, [this](const CareerVacancy& vacancy) { controller_->openVacancyPage(vacancy); });
    controller_ = std::make_unique<CareerController>(CareerController::Dependencies{
        CareerApi(services_.service), services_.openSettings, *prompts_, *services_.urlOpener,
        *services_.clock, services_.installId});

    sources_ = new SourcesCard(*controller_);
    error_ = careerLabel(QString(), 14, QFont::DemiBold, career_colors::accent);
    error_->setObjectName(u"careerError"_s);
    error_->setAccessibleName(u"Ошибка"_s);
    profile_ = new ProfileCard(*controller_);
    auto* pipelineHolder = new QWidget;
    pipelineLayout_ = new QVBoxLayout(pipelineHolder);
    pipelineLayout_->setContentsMargins(0, 0, 0, 0);
    pipelineSlot_ = panel(pipelineHolder);
    pipelineSlot_->setObjectName(u"pipelineSlot"_s);
    daily_ = new DailyCard(*controller_);
    search_ = new SearchSection(*controller_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* page = new Page;
    page->setSpacing(14);
    layout->addWidget(page);
    page->addWidget(new SectionLabel(u"КАРЬЕРА"_s));
    page->addWidget(editorial(u"Вакансии, на которые стоит откликнуться"_s, 28));
    page->addWidget(sources_);
    page->addWidget(error_);
    page->addWidget(profile_);
    page->addWidget(pipelineSlot_);
    page->addWidget(daily_);
    page->addWidget(daily_->list());
    page->addWidget(search_);

    connect(controller_.get(), &CareerController::changed, this, &CareerPage::refresh);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            &CareerPage::applicationStateChanged);
    refresh();
    controller_->start();
}

CareerPage::~CareerPage() = default;

void CareerPage::applicationStateChanged(Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive)
        runDetached(controller_->refreshStatus());
}

void CareerPage::refresh() {
    sources_->refresh();
    error_->setText(controller_->errorText());
    error_->setVisible(!controller_->errorText().isEmpty());
    profile_->refresh();
    refreshPipeline();
    daily_->refresh();
    search_->refresh();
}

void CareerPage::refreshPipeline() {
    const VacancyPipeline pipeline = controller_->pipeline();
    const QDate today = services_.clock->today();
    pipelineSlot_->setVisible(!pipeline.isEmpty());
    if (pipelinePanel_ && pipeline == shownPipeline_ && today == pipelineDay_)
        return;
    shownPipeline_ = pipeline;
    pipelineDay_ = today;
    if (pipelinePanel_) {
        pipelinePanel_->hide();
        pipelinePanel_->deleteLater();
        pipelinePanel_ = nullptr;
    }
    if (pipeline.isEmpty())
        return;
    QList<TrackedVacancy> tracked;
    for (const VacancyPipeline::Entry& entry : pipeline.entries())
        tracked.append(entry.second);
    CareerController* controller = controller_.get();
    pipelinePanel_ = new PipelinePanel(
        tracked, today,
        [controller](CareerVacancy vacancy, std::optional<VacancyStage> stage) {
            runDetached(controller->setStage(std::move(vacancy), stage));
        },
        [controller](TrackedVacancy entry, QDateTime date) {
            runDetached(controller->setFollowUp(std::move(entry), std::move(date)));
        });
    pipelinePanel_->setObjectName(u"pipelinePanel"_s);
    pipelineLayout_->addWidget(pipelinePanel_);
}

} // namespace mirava
