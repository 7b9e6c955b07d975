/*
 * Validates a usage event and appends it to a log file. The body is parsed and checked before
 * anything is written, so a rejected event leaves no line behind. A bad shape is thrown as
 * BadRequest with status 422, whereas a log that cannot be written is returned as a 500 response.
 * No state is kept in memory between requests.
 */
#include "events_endpoint.h"

#include "json_io.h"

#include <QDateTime>
#include <QFile>
#include <array>
#include <nlohmann/json.hpp>

namespace mirava {

namespace {

// Text made only of white space counts as empty.
bool isFilledText(const nlohmann::ordered_json& value) {
    return value.is_string() && !fromUtf8(value.get<std::string>()).trimmed().isEmpty();
}

// The event as the application sends it: these members in this order, the
// optional ones only when they carry something.
void checkShape(const nlohmann::ordered_json& event) {
    static const std::array<const char*, 6> order = {"event",       "installation_id", "platform",
                                                     "app_version", "phone",           "details"};
    // The position only moves forward, skipping names that are absent. "details" directly after
    // "app_version" steps over "phone" and passes; "phone" after "details" runs to the end of the
    // list and is rejected.
    std::size_t position = 0;
    for (const auto& [key, value] : event.items()) {
        while (position < order.size() && key != order[position])
            ++position;
        if (position == order.size())
            throw BadRequest{
                422, QStringLiteral("Unexpected or misplaced member \"%1\"").arg(fromUtf8(key))};
    }
    // The walk above accepts gaps, so the presence of the required members is checked separately.
    for (const char* required : {"event", "installation_id", "platform", "app_version"}) {
        if (!event.contains(required) || !isFilledText(event[required]))
            throw BadRequest{
                422,
                QStringLiteral("\"%1\" must be a non-empty text").arg(QLatin1StringView(required))};
    }
    if (event.contains("phone") && !isFilledText(event["phone"]))
        throw BadRequest{422, QStringLiteral("\"phone\" must be left out or be a non-empty text")};
    if (event.contains("details") && (!event["details"].is_object() || event["details"].empty()))
        throw BadRequest{422,
                         QStringLiteral("\"details\" must be left out or be a non-empty object")};
}

} // namespace

EventsEndpoint::EventsEndpoint(QString dataDir)
    : m_logPath(dataDir + QStringLiteral("/events.jsonl")) {}

HttpResponse EventsEndpoint::handle(const HttpRequest& request) const {
    const nlohmann::ordered_json event = requestObject(request);
    checkShape(event);

    nlohmann::ordered_json line;
    line["received_at"] = utf8(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    // Logged next to the body as sent; it is not compared with the "installation_id" inside.
    if (const auto installation = request.header("x-mirava-installation-id"))
        line["installation_header"] = installation->toStdString();
    line["body"] = event;
    QFile log(m_logPath);
    // The replace handler keeps dump() from throwing on text that is not valid UTF-8, and the
    // flush makes a failed write show before success is reported.
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append) ||
        log.write(QByteArray::fromStdString(
                      line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)) +
                  '\n') < 0 ||
        !log.flush())
        return jsonResponse(500, {{"detail", "Event log cannot be written"}});
    return jsonResponse(200, {{"ok", true}});
}

} // namespace mirava
