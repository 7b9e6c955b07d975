#pragma once

#include "http_message.h"

#include <QDate>
#include <QHash>
#include <QString>

namespace mirava {

// POST /api/mirava/chat: checks the conversation and the facts sent, and
// answers in Russian in the assistant's voice, on the topic of the last user
// message. Each installation gets `dailyLimit` replies per day, then 429.
class ChatEndpoint {
public:
    explicit ChatEndpoint(int dailyLimit) : m_dailyLimit(dailyLimit) {}

    HttpResponse handle(const HttpRequest& request);

private:
    struct Usage {
        QDate day;
        int replies = 0;
    };

    int m_dailyLimit;
    QHash<QString, Usage> m_usage;
};

} // namespace mirava
