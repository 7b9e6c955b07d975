#include "net/reply_watch.h"

#include <QNetworkReply>
#include <algorithm>

namespace mirava {
namespace {

// Bytes Qt may hold for the reply before it stops reading from the network;
// the watch drains them at every readyRead.
constexpr qint64 readBufferBytes = 64 * 1024;

void startPreciseTimer(QTimer& timer, std::chrono::milliseconds interval) {
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.start(interval);
}

} // namespace

ReplyWatch::ReplyWatch(QNetworkReply* reply, RequestLimits limits)
    : m_reply(reply), m_limits(limits) {
    m_reply->setReadBufferSize(std::min(readBufferBytes, m_limits.maxBodyBytes + 1));
    QObject::connect(&m_connectTimer, &QTimer::timeout, m_reply,
                     [this] { abortFor(TimeoutError::Limit::Connect); });
    QObject::connect(&m_responseTimer, &QTimer::timeout, m_reply,
                     [this] { abortFor(TimeoutError::Limit::Response); });
    QObject::connect(&m_bodyTimer, &QTimer::timeout, m_reply,
                     [this] { abortFor(TimeoutError::Limit::Body); });
    QObject::connect(m_reply, &QNetworkReply::requestSent, &m_connectTimer, [this] {
        m_connectTimer.stop();
        startPreciseTimer(m_responseTimer, m_limits.responseBegin);
    });
    QObject::connect(m_reply, &QNetworkReply::metaDataChanged, &m_responseTimer,
                     [this] { headersArrived(); });
    QObject::connect(m_reply, &QNetworkReply::readyRead, &m_bodyTimer, [this] { collect(); });
    QObject::connect(m_reply, &QNetworkReply::finished, &m_bodyTimer, [this] { stopTimers(); });
    startPreciseTimer(m_connectTimer, m_limits.connect);
}

void ReplyWatch::finish() {
    stopTimers();
    if (!m_tooLong && !m_expired) {
        collect();
    }
    if (m_tooLong) {
        throw FormatError(
            QStringLiteral("The answer is longer than %1 bytes").arg(m_limits.maxBodyBytes));
    }
    if (m_expired) {
        throw TimeoutError(*m_expired, duration(*m_expired));
    }
}

// Also reached for the headers of a redirect; the body limit then keeps
// running from the first headers, so redirects cannot extend it.
void ReplyWatch::headersArrived() {
    m_connectTimer.stop();
    m_responseTimer.stop();
    const QVariant declaredLength = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (declaredLength.isValid() && declaredLength.toLongLong() > m_limits.maxBodyBytes) {
        abortAsTooLong();
        return;
    }
    if (!m_bodyTimer.isActive()) {
        startPreciseTimer(m_bodyTimer, m_limits.bodyComplete);
    }
}

// An aborted reply is closed (by a limit here, or by shutdown): nothing is
// read from it any more.
void ReplyWatch::collect() {
    if (m_tooLong || m_expired || !m_reply->isOpen()) {
        return;
    }
    m_body += m_reply->readAll();
    if (m_body.size() > m_limits.maxBodyBytes) {
        abortAsTooLong();
    }
}

void ReplyWatch::stopTimers() {
    m_connectTimer.stop();
    m_responseTimer.stop();
    m_bodyTimer.stop();
}

// A reply that reported an error already is about to finish by itself.
void ReplyWatch::abortFor(TimeoutError::Limit limit) {
    if (m_tooLong || m_expired || m_reply->error() != QNetworkReply::NoError) {
        return;
    }
    stopTimers();
    m_expired = limit;
    m_reply->abort();
}

void ReplyWatch::abortAsTooLong() {
    stopTimers();
    m_tooLong = true;
    m_body.clear();
    m_reply->abort();
}

std::chrono::milliseconds ReplyWatch::duration(TimeoutError::Limit limit) const {
    switch (limit) {
    case TimeoutError::Limit::Connect:
        return m_limits.connect;
    case TimeoutError::Limit::Response:
        return m_limits.responseBegin;
    case TimeoutError::Limit::Body:
        return m_limits.bodyComplete;
    }
    return {};
}

} // namespace mirava
