#pragma once

#include "http_message.h"

#include <QString>

namespace mirava {

// POST /api/mirava/event: checks the usage event's shape and appends it, with
// the time it arrived, as one JSON line to "<data dir>/events.jsonl".
class EventsEndpoint {
public:
    explicit EventsEndpoint(QString dataDir);

    HttpResponse handle(const HttpRequest& request) const;
    QString logPath() const { return m_logPath; }

private:
    QString m_logPath;
};

} // namespace mirava
