#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace mirava {

// The name and phone edited in the profile sheet.
struct ProfileDraft {
    QString name;
    QString phone;
};

// The assistant's name and gender id ("male" or "female") in the naming dialog.
struct AssistantDraft {
    QString name;
    QString gender;
};

// The questions the shell's operations put to the user. Each shows its sheet
// or dialog pre-filled with a copy of the given values and completes with the
// user's answer, or with nothing when the user closes it without one. The
// widgets implement it for the window; tests answer from a script.
class Prompts {
public:
    virtual ~Prompts() = default;

    // The profile sheet; with `requirePhone` the phone field asks for the
    // phone "для подключения".
    virtual QCoro::Task<std::optional<ProfileDraft>> editProfile(ProfileDraft current,
                                                                 bool requirePhone) = 0;
    // The sign chooser; answers the chosen sign id.
    virtual QCoro::Task<std::optional<QString>> chooseSign(QString currentSign) = 0;
    // The journal sheet; answers the text as typed.
    virtual QCoro::Task<std::optional<QString>> editJournal(QString currentText) = 0;
    // The assistant naming dialog; `current.gender` is always "male" or "female".
    virtual QCoro::Task<std::optional<AssistantDraft>>
    editAssistantName(AssistantDraft current) = 0;
};

} // namespace mirava
