#pragma once

#include "career/career_prompts.h"
#include "screens/career/draft_dialog.h"

#include <QPointer>
#include <QWidget>

namespace mirava {

// The career screen's dialogs shown over `host`'s window. A draft's approve
// button opens the vacancy's page through `openPage`.
class WidgetCareerPrompts final : public CareerPrompts {
public:
    WidgetCareerPrompts(QWidget* host, OpenVacancyPage openPage);

    QCoro::Task<std::optional<CareerProfile>> editProfile(CareerProfile current) override;
    QCoro::Task<std::optional<QString>> confirmExperience(QString initialText, QString title,
                                                          QString actionLabel) override;
    QCoro::Task<> showDraft(ApplicationDraft draft, CareerVacancy vacancy) override;
    QCoro::Task<> showBatchDrafts(QList<PreparedApplication> applications) override;

private:
    QPointer<QWidget> m_host;
    OpenVacancyPage m_openPage;
};

} // namespace mirava
