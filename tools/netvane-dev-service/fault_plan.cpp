/*
 * Turns settings such as "chat#3=slow:500" into faults and picks the one that applies to each
 * request. Setting a fault parses the text and stores the result under its target; a lookup counts
 * the request and tries targets from the most specific to the most general. The plan only
 * describes misbehaviour: carrying it out is left to the caller. Invalid settings throw
 * std::invalid_argument before the plan is changed.
 */
#include "fault_plan.h"

#include <algorithm>
#include <stdexcept>

namespace mirava {

namespace {

[[noreturn]] void reject(const QString& message) {
    throw std::invalid_argument(message.toStdString());
}

// Both bounds are inclusive. toInt also fails on an empty text or one too large for int, so those
// are rejected with the same message.
int parseNumber(const QString& text, int minimum, int maximum, const QString& setting) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < minimum || value > maximum)
        reject(QStringLiteral("fault \"%1\": %2 is not a number from %3 to %4")
                   .arg(setting, text)
                   .arg(minimum)
                   .arg(maximum));
    return value;
}

Fault parseMode(const QString& endpoint, const QString& mode, const QString& setting) {
    Fault fault;
    // Holds only the part after the equals sign; settings() puts the target back in front.
    fault.setting = mode;
    if (mode == u"refuse") {
        fault.mode = Fault::Mode::Refuse;
    } else if (mode == u"hang") {
        fault.mode = Fault::Mode::Hang;
    } else if (mode == u"not-json") {
        fault.mode = Fault::Mode::NotJson;
    } else if (mode == u"not-utf8") {
        fault.mode = Fault::Mode::NotUtf8;
    } else if (mode == u"wrong-day") {
        // "all" is accepted too, since it covers the forecast.
        if (endpoint != u"forecast" && endpoint != u"all")
            reject(QStringLiteral("fault \"%1\": wrong-day applies to the forecast only")
                       .arg(setting));
        fault.mode = Fault::Mode::WrongDay;
    } else if (mode.startsWith(u"slow:")) {
        fault.mode = Fault::Mode::Slow;
        fault.delayMs = parseNumber(mode.mid(5), 0, 600'000, setting);
    } else if (mode.startsWith(u"status:")) {
        fault.mode = Fault::Mode::Status;
        // Only the first colon separates, so "status:503:busy: later" gives status 503 and the
        // body "busy: later". Without a second colon the body is empty.
        const QString rest = mode.mid(7);
        const qsizetype colon = rest.indexOf(u':');
        fault.status = parseNumber(colon < 0 ? rest : rest.left(colon), 100, 599, setting);
        fault.body = colon < 0 ? QByteArray() : rest.mid(colon + 1).toUtf8();
    } else {
        reject(QStringLiteral("fault \"%1\": unknown mode").arg(setting));
    }
    return fault;
}

} // namespace

// The targets set() accepts, groups included. A name left out here cannot be given a fault.
const QStringList& FaultPlan::endpointNames() {
    static const QStringList names = {QStringLiteral("forecast"),
                                      QStringLiteral("client"),
                                      QStringLiteral("config"),
                                      QStringLiteral("refresh"),
                                      QStringLiteral("event"),
                                      QStringLiteral("chat"),
                                      QStringLiteral("career"),
                                      QStringLiteral("career-vacancies"),
                                      QStringLiteral("career-hh-status"),
                                      QStringLiteral("career-habr-status"),
                                      QStringLiteral("career-draft"),
                                      QStringLiteral("auth"),
                                      QStringLiteral("looks"),
                                      QStringLiteral("look-image"),
                                      QStringLiteral("version"),
                                      QStringLiteral("download"),
                                      QStringLiteral("all")};
    return names;
}

void FaultPlan::set(const QString& setting) {
    const qsizetype equals = setting.indexOf(u'=');
    // Refuses both a missing equals sign and an empty target. Splitting at the first one lets a
    // status body contain further equals signs.
    if (equals <= 0)
        reject(QStringLiteral("fault \"%1\": expected endpoint=mode").arg(setting));
    QString target = setting.left(equals);
    const qsizetype hash = target.indexOf(u'#');
    const QString endpoint = hash < 0 ? target : target.left(hash);
    if (!endpointNames().contains(endpoint))
        reject(QStringLiteral("fault \"%1\": unknown endpoint; known: %2")
                   .arg(setting, endpointNames().join(QStringLiteral(", "))));
    if (hash >= 0) {
        if (endpoint == u"all")
            reject(
                QStringLiteral("fault \"%1\": a request number needs one endpoint").arg(setting));
        // The number is rewritten in plain form, so "chat#007" is stored as "chat#7", the key that
        // the lookup builds.
        const int number = parseNumber(target.mid(hash + 1), 1, 1'000'000, setting);
        target = endpoint + u'#' + QString::number(number);
    }
    // The mode is parsed before the insertion, so a bad one leaves the plan as it was. A second
    // setting for the same target replaces the first.
    m_faults.insert(target, parseMode(endpoint, setting.mid(equals + 1), setting));
}

void FaultPlan::clear() {
    m_faults.clear();
    // Numbered faults start again from request 1 after this; set() leaves the counts alone.
    m_requestCounts.clear();
}

std::optional<Fault> FaultPlan::faultForNextRequest(const QString& endpoint, const QString& group) {
    // Counted whether or not a fault applies. The third chat request therefore looks for "chat#3",
    // then "chat", then the group.
    const int number = ++m_requestCounts[endpoint];
    // An empty group finds nothing, because set() never stores an empty target.
    const QStringList names = {endpoint + u'#' + QString::number(number), endpoint, group};
    for (const QString& name : names) {
        if (const auto found = m_faults.constFind(name); found != m_faults.cend())
            return *found;
    }
    if (const auto all = m_faults.constFind(QStringLiteral("all")); all != m_faults.cend())
        return *all;
    return std::nullopt;
}

// True only for the setting "all=refuse"; refusing the endpoints one by one does not count.
bool FaultPlan::refusesAll() const {
    const auto all = m_faults.constFind(QStringLiteral("all"));
    return all != m_faults.cend() && all->mode == Fault::Mode::Refuse;
}

QStringList FaultPlan::settings() const {
    QStringList result;
    for (auto it = m_faults.cbegin(); it != m_faults.cend(); ++it)
        result.append(it.key() + u'=' + it->setting);
    // QHash has no defined iteration order, so sorting keeps the listing stable.
    std::sort(result.begin(), result.end());
    return result;
}

} // namespace mirava
