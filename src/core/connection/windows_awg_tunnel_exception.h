#pragma once

#include <QString>
#include <stdexcept>

namespace mirava {

// A failure of the tunnel driver, with a Russian sentence naming the cause.
class WindowsAwgTunnelException : public std::runtime_error {
public:
    explicit WindowsAwgTunnelException(const QString& message)
        : std::runtime_error(message.toStdString()), sentence(message) {}

    QString message() const { return sentence; }

private:
    QString sentence;
};

} // namespace mirava
