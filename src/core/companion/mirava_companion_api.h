#pragma once

#include "companion/mirava_chat_message.h"
#include "net/request_limits.h"
#include "platform/service_config.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <stdexcept>

namespace mirava {

// The chat service answered with another status than 200; the message is
// "chat_" followed by the status code ("chat_429").
class ChatStatusError : public std::runtime_error {
public:
    explicit ChatStatusError(int statusCode);

    int statusCode() const { return m_statusCode; }
    QString message() const;

private:
    int m_statusCode;
};

// What the service is told about the user and the assistant with each request.
struct CompanionFacts {
    QString installationId;
    QString userName;
    QString assistantName;
    QString assistantGender; // "male", "female" or empty
    QString birthday;        // YYYY-MM-DD or empty
    QString sign;
    bool cycleEnabled = false;
    bool cycleConfigured = false;
    bool journalEnabled = false;
    bool journalStarted = false;

    bool operator==(const CompanionFacts&) const = default;
};

// Asks the maker's service for the assistant's next reply, over an HTTP
// client of its own per request.
class MiravaCompanionApi {
public:
    static constexpr RequestLimits defaultLimits{std::chrono::seconds(15), std::chrono::seconds(45),
                                                 std::chrono::seconds(20), smallAnswerMaxBytes};
    // Messages of the conversation sent with each request.
    static constexpr qsizetype sentMessages = 24;

    explicit MiravaCompanionApi(ServiceConfig config, RequestLimits limits = defaultLimits);

    QString baseUrl() const { return m_config.apiBaseUrl(); }
    QString accessToken() const { return m_config.accessToken; }

    // The reply to `conversation` (oldest first, ending with the user's new
    // message), trimmed. Throws ChatStatusError for any status but 200,
    // FormatError for a body that is not UTF-8, not a JSON object, or whose
    // "reply" is missing or blank ("empty_reply"), and the request's
    // TimeoutError or NetworkError.
    QCoro::Task<QString> reply(CompanionFacts facts, QList<MiravaChatMessage> conversation) const;

private:
    ServiceConfig m_config;
    RequestLimits m_limits;
};

} // namespace mirava
