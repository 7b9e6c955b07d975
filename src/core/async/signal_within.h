#pragma once

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QObject>
#include <chrono>

namespace mirava {

// Passes a signal on to a wait that owns it; see `signalWithin`.
class SignalRelay : public QObject {
    Q_OBJECT
signals:
    void relayed();
};

// Waits at most `limit` for `signal` of `sender`; true when it came in time.
//
// QCoro's own wait with a limit resumes through a call queued to the sender.
// When the signal and the end of the limit fall in one turn of the event loop,
// the limit ends the wait and the queued call later reaches a wait that no
// longer exists. Here the signal passes through a relay that is deleted as
// soon as the wait ends, and calls queued to a deleted object are dropped
// with it.
template <typename Sender>
QCoro::Task<bool> signalWithin(Sender* sender, void (Sender::*signal)(),
                               std::chrono::milliseconds limit) {
    bool came = false;
    {
        SignalRelay relay;
        QObject::connect(sender, signal, &relay, &SignalRelay::relayed);
        const auto relayed = co_await qCoro(&relay, &SignalRelay::relayed, limit);
        came = relayed.has_value();
    }
    co_return came;
}

} // namespace mirava
