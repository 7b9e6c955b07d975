#pragma once

#include <QNetworkReply>
#include <QObject>
#include <coroutine>

namespace mirava {

// Awaits the end of a reply and resumes the awaiting coroutine once, from the
// first finished() only. An aborted reply can emit finished() a second time
// from an error Qt had already queued; by then the coroutine may be gone, so
// the connection ends with the first emission (QCoro's own awaiter for a
// reply stays connected).
class ReplyFinished {
public:
    explicit ReplyFinished(QNetworkReply* reply) : m_reply(reply) {}
    ~ReplyFinished() { QObject::disconnect(m_connection); }

    bool await_ready() const noexcept { return m_reply->isFinished(); }
    void await_suspend(std::coroutine_handle<> handle) {
        m_connection = QObject::connect(
            m_reply, &QNetworkReply::finished, m_reply, [handle] { handle.resume(); },
            Qt::ConnectionType(Qt::DirectConnection | Qt::SingleShotConnection));
    }
    void await_resume() const noexcept {}

private:
    QNetworkReply* m_reply;
    QMetaObject::Connection m_connection;
};

} // namespace mirava
