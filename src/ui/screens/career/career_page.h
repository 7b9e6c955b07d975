#pragma once

#include "career/career_settings_opener.h"
#include "career/vacancy_pipeline.h"
#include "platform/service_config.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QVBoxLayout;

namespace mirava {

class CareerController;
class Clock;
class DailyCard;
class Page;
class ProfileCard;
class SearchSection;
class SourcesCard;
class UrlOpener;
class WidgetCareerPrompts;

// What the career screen works with.
struct CareerPageServices {
    ServiceConfig service;
    CareerSettingsOpener openSettings;
    std::shared_ptr<const Clock> clock;
    std::shared_ptr<UrlOpener> urlOpener;
    // The installation ID, read afresh whenever an operation needs it.
    std::function<QString()> installId;
};

// The career screen: the vacancy sources, the error line, the professional
// profile, the pipeline (when it holds a vacancy), today's selection and the
// search. Creating it loads the profile, the pipeline and the account status;
// the status is asked again whenever the application returns to the
// foreground.
class CareerPage : public QWidget {
    Q_OBJECT
public:
    explicit CareerPage(CareerPageServices services, QWidget* parent = nullptr);
    ~CareerPage() override;

    CareerController& controller() const { return *m_controller; }

    // Asks for the account status again when the application becomes active.
    void applicationStateChanged(Qt::ApplicationState state);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void redraw();
    void refreshPipeline();
    // Reads the error line out once, when it is seen: shown or changed while
    // the page is on screen, or on screen when the page is shown.
    void announceError();

    CareerPageServices m_services;
    Page* m_page;
    std::unique_ptr<WidgetCareerPrompts> m_prompts;
    std::unique_ptr<CareerController> m_controller;
    SourcesCard* m_sources;
    QLabel* m_error;
    QString m_announcedError;
    ProfileCard* m_profile;
    QWidget* m_pipelineSlot;
    QVBoxLayout* m_pipelineLayout;
    DailyCard* m_daily;
    SearchSection* m_search;
    QWidget* m_pipelinePanel = nullptr;
    VacancyPipeline m_shownPipeline;
    QDate m_pipelineDay;
    QString m_shownError;
    bool m_searching = false;
};

} // namespace mirava
