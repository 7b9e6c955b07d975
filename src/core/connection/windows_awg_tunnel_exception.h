#pragma once

#include <QString>
#include <stdexcept>

namespace mirava {

// A failure of the tunnel driver, with a Russian sentence naming the cause.
class WindowsAwgTunnelException : public std::runtime_error {
public:
    explicit WindowsAwgTunnelException(const QString& message)
        : std::runtime_error(message.toStdString()), m_sentence(message) {}

    QString message() const { return m_sentence; }

private:
    QString m_sentence;
};

} // namespace mirava
