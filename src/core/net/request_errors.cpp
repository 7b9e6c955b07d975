/*
 * Builds the exceptions for failed requests and gives their messages back as QString. The text is
 * kept only in std::runtime_error, as UTF-8, and each message() decodes it from what().
 */
#include "net/request_errors.h"

using namespace Qt::StringLiterals;

namespace mirava {
namespace {

// A free function because the text is needed for the base class, before m_limit is set. Connect
// with 12 seconds gives "Connecting took longer than 12000 ms".
std::string timeoutText(TimeoutError::Limit limit, std::chrono::milliseconds duration) {
    QString text;
    switch (limit) {
    case TimeoutError::Limit::Connect:
        text = u"Connecting took longer than %1 ms"_s;
        break;
    case TimeoutError::Limit::Response:
        text = u"The response did not begin within %1 ms"_s;
        break;
    case TimeoutError::Limit::Body:
        text = u"The response body did not arrive within %1 ms"_s;
        break;
    }
    return text.arg(duration.count()).toStdString();
}

} // namespace

TimeoutError::TimeoutError(Limit limit, std::chrono::milliseconds duration)
    : std::runtime_error(timeoutText(limit, duration)), m_limit(limit) {}

QString TimeoutError::limitName() const {
    switch (m_limit) {
    case Limit::Connect:
        return QStringLiteral("connect");
    case Limit::Response:
        return QStringLiteral("response");
    case Limit::Body:
        return QStringLiteral("body");
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return {};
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
