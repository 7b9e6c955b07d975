#include "net/request_errors.h"

using namespace Qt::StringLiterals;

namespace mirava {
namespace {

std::string timeoutText(TimeoutError::Limit limit, std::chrono::milliseconds duration) {
    const QString ms = QString::number(duration.count());
    const QString text = limit == TimeoutError::Limit::Connect
                             ? u"Connecting took longer than "_s + ms + u" ms"_s
                             : u"The response did not begin within "_s + ms + u" ms"_s;
    return text.toStdString();
}

} // namespace

TimeoutError::TimeoutError(Limit limit, std::chrono::milliseconds duration)
    : std::runtime_error(timeoutText(limit, duration)), m_limit(limit) {}

QString TimeoutError::limitName() const {
    return m_limit == Limit::Connect ? QStringLiteral("connect") : QStringLiteral("response");
}

QString TimeoutError::message() const {
    return QString::fromStdString(what());
}

NetworkError::NetworkError(QNetworkReply::NetworkError code, const QString& message)
    : std::runtime_error(message.toStdString()), m_code(code) {}

QString NetworkError::message() const {
    return QString::fromStdString(what());
}

FormatError::FormatError(const QString& message) : std::runtime_error(message.toStdString()) {}

QString FormatError::message() const {
    return QString::fromStdString(what());
}

} // namespace mirava
