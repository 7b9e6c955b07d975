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

// The faults in force, per endpoint name; "all" applies to every endpoint
// that has no fault of its own.
class FaultPlan {
public:
    // "endpoint=mode" with the modes refuse, hang, status:N[:BODY], not-json,
    // not-utf8, wrong-day (forecast only), slow:MS. Throws
    // std::invalid_argument with a readable message.
    void set(const QString& setting);
    void clear() { m_faults.clear(); }
    std::optional<Fault> faultFor(const QString& endpoint) const;
    // Whether every endpoint refuses connections.
    bool refusesAll() const;
    QStringList settings() const;

    static const QStringList& endpointNames();

private:
    QHash<QString, Fault> m_faults;
};

} // namespace mirava
