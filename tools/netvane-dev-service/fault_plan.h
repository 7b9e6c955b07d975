#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace mirava {

// A misbehaviour an endpoint can be told to show.
struct Fault {
    enum class Mode { Refuse, Hang, Status, NotJson, NotUtf8, WrongDay, Slow };
    Mode mode = Mode::Hang;
    int status = 0;  // Status
    QByteArray body; // Status
    int delayMs = 0; // Slow
    QString setting; // the mode as written, for listing
};

// The faults in force, per endpoint name. A fault named "endpoint#N" applies
// to the N-th request of that endpoint only (counted from when the plan was
// set); otherwise a fault of the endpoint itself applies, then one of its
// group (such as "career" for every career endpoint), then "all".
class FaultPlan {
public:
    // "endpoint=mode" or "endpoint#N=mode" with the modes refuse, hang,
    // status:N[:BODY], not-json, not-utf8, wrong-day (forecast only),
    // slow:MS. Throws std::invalid_argument with a readable message.
    void set(const QString& setting);
    void clear();
    // The fault for the next request of `endpoint` (in `group`, which may be
    // empty); counts that request.
    std::optional<Fault> faultForNextRequest(const QString& endpoint, const QString& group);
    // Whether every endpoint refuses connections.
    bool refusesAll() const;
    QStringList settings() const;

    static const QStringList& endpointNames();

private:
    QHash<QString, Fault> m_faults;
    QHash<QString, int> m_requestCounts;
};

} // namespace mirava
