#pragma once

#include "platform/prompts.h"

#include <QPointer>
#include <QWidget>

namespace mirava {

// The shell's questions as the window's sheets and dialogs, shown over the
// window of `host`. Once the host is gone every question is answered with
// nothing.
class WidgetPrompts final : public Prompts {
public:
    explicit WidgetPrompts(QWidget* host);

    QCoro::Task<std::optional<ProfileDraft>> editProfile(ProfileDraft current,
                                                         bool requirePhone) override;
    QCoro::Task<std::optional<QString>> chooseSign(QString currentSign) override;
    QCoro::Task<std::optional<QString>> editJournal(QString currentText) override;
    QCoro::Task<std::optional<AssistantDraft>> editAssistantName(AssistantDraft current) override;

private:
    QPointer<QWidget> m_host;
};

} // namespace mirava
