#pragma once

#include <QNetworkReply>
#include <QString>
#include <chrono>
#include <stdexcept>

namespace mirava {

// A time limit of one request ran out and the request was aborted.
class TimeoutError : public std::runtime_error {
public:
    enum class Limit { Connect, Response, Body };

    TimeoutError(Limit limit, std::chrono::milliseconds duration);

    Limit limit() const { return m_limit; }
    // "connect", "response" or "body".
    QString limitName() const;
    QString message() const;

private:
    Limit m_limit;
};

// The request failed below HTTP: no route, refused, TLS failure, offline.
// Carries the network layer's error as it came.
class NetworkError : public std::runtime_error {
public:
    NetworkError(QNetworkReply::NetworkError code, const QString& message);

    QNetworkReply::NetworkError code() const { return m_code; }
    QString message() const;

private:
    QNetworkReply::NetworkError m_code;
};

// An answer arrived but its body is not in the expected form.
class FormatError : public std::runtime_error {
public:
    explicit FormatError(const QString& message);

    QString message() const;
};

} // namespace mirava
