#pragma once

#include "platform/prompts.h"

#include <QList>

namespace mirava {

// Answers the shell's questions from a script and records what each was
// shown. An answer left empty plays a sheet or dialog closed without one.
class ScriptedPrompts final : public Prompts {
public:
    std::optional<ProfileDraft> profileAnswer;
    std::optional<QString> signAnswer;
    std::optional<QString> journalAnswer;
    std::optional<AssistantDraft> assistantAnswer;

    // What each prompt was opened with, in call order.
    QList<ProfileDraft> profileShown;
    QList<bool> requirePhoneShown;
    QStringList signShown;
    QStringList journalShown;
    QList<AssistantDraft> assistantShown;

    QCoro::Task<std::optional<ProfileDraft>> editProfile(ProfileDraft current,
                                                         bool requirePhone) override;
    QCoro::Task<std::optional<QString>> chooseSign(QString currentSign) override;
    QCoro::Task<std::optional<QString>> editJournal(QString currentText) override;
    QCoro::Task<std::optional<AssistantDraft>> editAssistantName(AssistantDraft current) override;
};

} // namespace mirava
