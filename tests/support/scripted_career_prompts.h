#pragma once

#include "career/career_prompts.h"

#include <QList>
#include <utility>

namespace mirava {

// Answers the career screen's dialogs from a script and records what each
// was opened with. An answer left empty plays a dialog cancelled.
class ScriptedCareerPrompts final : public CareerPrompts {
public:
    struct ExperienceRequest {
        QString initialText;
        QString title;
        QString actionLabel;
    };

    std::optional<CareerProfile> profileAnswer;
    std::optional<QString> experienceAnswer;

    // What each dialog was opened with, in call order.
    QList<CareerProfile> profileShown;
    QList<ExperienceRequest> experienceShown;
    QList<std::pair<ApplicationDraft, CareerVacancy>> draftsShown;
    QList<QList<PreparedApplication>> batchesShown;

    QCoro::Task<std::optional<CareerProfile>> editProfile(CareerProfile current) override;
    QCoro::Task<std::optional<QString>> confirmExperience(QString initialText, QString title,
                                                          QString actionLabel) override;
    QCoro::Task<> showDraft(ApplicationDraft draft, CareerVacancy vacancy) override;
    QCoro::Task<> showBatchDrafts(QList<PreparedApplication> applications) override;
};

} // namespace mirava
