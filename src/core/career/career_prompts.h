#pragma once

#include "career/application_draft.h"
#include "career/career_profile.h"
#include "career/career_vacancy.h"
#include "career/prepared_application.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

namespace mirava {

// The dialogs the career screen's operations open and wait for. Each shows
// its dialog with copies of the given values; the widgets implement it for
// the window, tests answer from a script.
class CareerPrompts {
public:
    virtual ~CareerPrompts() = default;

    // The profile dialog; answers the edited profile, or nothing when cancelled.
    virtual QCoro::Task<std::optional<CareerProfile>> editProfile(CareerProfile current) = 0;
    // The dialog that confirms the facts sent with a draft request; answers
    // the entered text, trimmed and not empty, or nothing when cancelled.
    virtual QCoro::Task<std::optional<QString>>
    confirmExperience(QString initialText, QString title, QString actionLabel) = 0;
    // Shows one prepared draft; completes when the dialog is closed.
    virtual QCoro::Task<> showDraft(ApplicationDraft draft, CareerVacancy vacancy) = 0;
    // Shows the drafts of a batch (at least one); completes when closed.
    virtual QCoro::Task<> showBatchDrafts(QList<PreparedApplication> applications) = 0;
};

} // namespace mirava
