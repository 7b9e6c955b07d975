#pragma once

#include "net/request_errors.h"
#include "net/request_limits.h"

#include <QByteArray>
#include <QTimer>
#include <optional>

class QNetworkReply;

namespace mirava {

// Holds one reply to its limits while it runs: each time limit that runs out
// aborts it, and its body is collected as it arrives, aborting the reply as
// soon as the body is known to be longer than allowed (by its declared
// length or by what has arrived), so an endless or huge answer is never
// buffered whole.
class ReplyWatch {
public:
    // Starts the connect limit at once. `reply` must outlive this watch.
    ReplyWatch(QNetworkReply* reply, RequestLimits limits);
    ReplyWatch(const ReplyWatch&) = delete;
    ReplyWatch& operator=(const ReplyWatch&) = delete;

    // Call once the reply has finished (which stops the limits): throws
    // FormatError when the body was too long, TimeoutError when a time limit
    // ran out.
    void finish();
    // The whole body, once `finish` has returned.
    QByteArray takeBody() { return std::move(m_body); }

private:
    void headersArrived();
    void collect();
    void stopTimers();
    void abortFor(TimeoutError::Limit limit);
    void abortAsTooLong();
    std::chrono::milliseconds duration(TimeoutError::Limit limit) const;

    QNetworkReply* m_reply;
    RequestLimits m_limits;
    QTimer m_connectTimer;
    QTimer m_responseTimer;
    QTimer m_bodyTimer;
    std::optional<TimeoutError::Limit> m_expired;
    bool m_tooLong = false;
    QByteArray m_body;
};

} // namespace mirava
