/*
 * Looks up clients and their configurations in a fixture and generates configuration texts whose
 * keys are derived by hashing. Each handler logs the request before checking it, so refused
 * requests appear in the log as well. Refresh and configuration requests are linked through the
 * generation counters: a refresh raises the counter, which is part of the key seed, so the text
 * stays the same until the next refresh. Failures leave as a thrown BadRequest carrying the
 * status. The counters live in memory, while the log is a file that is only appended to.
 */
#include "connection_endpoint.h"

#include "fixtures.h"
#include "json_io.h"

#include <QCryptographicHash>
#include <QFile>
#include <array>
#include <nlohmann/json.hpp>

namespace mirava {

namespace {

// Digits only, a leading 8 of a Russian number read as 7.
QString normalisedPhone(const QString& phone) {
    QString digits;
    for (const QChar c : phone) {
        if (c.isDigit())
            digits.append(c);
    }
    // Makes "8 (900) 000-00-00" and "+7 900 000-00-00" both compare as 79000000000. Numbers of any
    // other length keep their first digit.
    if (digits.size() == 11 && digits.startsWith(u'8'))
        digits[0] = u'7';
    return digits;
}

// Both sides are normalised, so punctuation and spacing do not matter. The first match is returned
// by reference into the fixture, not as a copy; no match is a 404.
const nlohmann::ordered_json& findClient(const QString& phone) {
    const QString wanted = normalisedPhone(phone);
    for (const auto& client : fixture(QStringLiteral("clients.json"))["clients"]) {
        // A query without digits normalises to an empty text, which must not match a client whose
        // stored phone has no digits either.
        if (!wanted.isEmpty() &&
            normalisedPhone(fromUtf8(client["phone"].get<std::string>())) == wanted)
            return client;
    }
    throw BadRequest{404, QStringLiteral("Клиент с таким номером не найден")};
}

// Searches only the given client's configurations, so an id that belongs to someone else is a 404
// like an unknown one. Entries without a numeric id are passed over.
const nlohmann::ordered_json& findConfig(const nlohmann::ordered_json& client, qint64 id) {
    for (const auto& config : client["configs"]) {
        // Ids are read truncated, as the application reads them.
        if (config.is_object() && config.contains("id") && config["id"].is_number() &&
            static_cast<qint64>(config["id"].get<double>()) == id)
            return config;
    }
    throw BadRequest{404, QStringLiteral("Конфигурация не найдена")};
}

// A missing key and an empty value are treated alike, as a 400.
QString requiredQuery(const HttpRequest& request, const QString& key) {
    const QString value = request.queryValue(key).value_or(QString());
    if (value.isEmpty())
        throw BadRequest{400, QStringLiteral("Query \"%1\" is required").arg(key)};
    return value;
}

// A SHA-256 digest has 32 bytes, which gives 44 Base64 characters, the form of a WireGuard key.
// Equal seeds give equal keys, so nothing has to be stored.
QByteArray keyFor(const QString& seed) {
    return QCryptographicHash::hash(seed.toUtf8(), QCryptographicHash::Sha256).toBase64();
}

} // namespace

ConnectionEndpoint::ConnectionEndpoint(QString dataDir)
    : m_logPath(dataDir + QStringLiteral("/connection.jsonl")) {}

void ConnectionEndpoint::record(const char* endpoint, const HttpRequest& request) const {
    nlohmann::ordered_json line;
    line["endpoint"] = endpoint;
    line["path"] = utf8(request.path);
    // A list of [key, value] pairs rather than an object, so a repeated key would not overwrite an
    // earlier one.
    nlohmann::ordered_json query = nlohmann::ordered_json::array();
    for (const auto& [key, value] : request.query)
        query.push_back({utf8(key), utf8(value)});
    line["query"] = query;
    if (const auto installation = request.header("x-mirava-installation-id"))
        line["installation_header"] = installation->toStdString();
    line["body"] = request.body.toStdString();
    QFile log(m_logPath);
    // The body may hold bytes that are not UTF-8; the replace handler substitutes them where
    // dump() would otherwise throw. Indent -1 keeps the record on one line. Flushing here brings a
    // write error to light while the request can still be answered with 500.
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append) ||
        log.write(QByteArray::fromStdString(
                      line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)) +
                  '\n') < 0 ||
        !log.flush())
        throw BadRequest{500, QStringLiteral("Connection log cannot be written")};
}

HttpResponse ConnectionEndpoint::client(const HttpRequest& request) const {
    record("client", request);
    const QString phone = requiredQuery(request, QStringLiteral("phone"));
    if (requiredQuery(request, QStringLiteral("device_type")) != u"laptop_test")
        throw BadRequest{400, QStringLiteral("Query \"device_type\" must be \"laptop_test\"")};
    const nlohmann::ordered_json& client = findClient(phone);
    // This local hides the record() method, which has already been called above.
    nlohmann::ordered_json record;
    record["phone"] = client["phone"];
    record["name"] = client["name"];
    // The member is present in every answer, as null when the fixture has no recommendation.
    record["recommended_config_id"] =
        client.contains("recommended_config_id") ? client["recommended_config_id"] : nullptr;
    record["configs"] = client["configs"];
    return jsonResponse(200, record);
}

QString ConnectionEndpoint::configText(const nlohmann::ordered_json& config,
                                       const QString& phone) const {
    const auto id = static_cast<qint64>(config["id"].get<double>());
    // 0 until the first refresh; value() does not insert, so the method can stay const.
    const int generation = m_generations.value(id, 0);
    const QString seed =
        normalisedPhone(phone) + u'|' + QString::number(id) + u'|' + QString::number(generation);
    const std::string serverCode = config.value("server_code", std::string());
    const auto& servers = fixture(QStringLiteral("clients.json"))["servers"];
    // A missing or unknown server code falls back to the general host.
    const QString host = servers.contains(serverCode)
                             ? fromUtf8(servers[serverCode].get<std::string>())
                             : QStringLiteral("vpn.netvane.example");
    // The address is spread over two octets: id 1203 gives 1203 / 250 = 4 and 1203 % 250 + 2 =
    // 205, so 10.8.4.205. The peer's public key is seeded by the server code alone, so it is
    // shared by that server's configurations and survives a refresh, unlike the private and
    // preshared keys. The empty strings produce the blank line between the sections and the final
    // line break.
    const QStringList lines = {
        QStringLiteral("[Interface]"),
        QStringLiteral("PrivateKey = ") + QString::fromLatin1(keyFor(seed + u"|private")),
        QStringLiteral("Address = 10.8.%1.%2/32").arg(id / 250 % 250).arg(id % 250 + 2),
        QStringLiteral("DNS = 1.1.1.1, 1.0.0.1"),
        QStringLiteral("Jc = 4"),
        QStringLiteral("Jmin = 40"),
        QStringLiteral("Jmax = 70"),
        QStringLiteral("S1 = 52"),
        QStringLiteral("S2 = 97"),
        QStringLiteral("H1 = 1165285946"),
        QStringLiteral("H2 = 2037741245"),
        QStringLiteral("H3 = 1483962130"),
        QStringLiteral("H4 = 830470374"),
        QString(),
        QStringLiteral("[Peer]"),
        QStringLiteral("PublicKey = ") + QString::fromLatin1(keyFor(fromUtf8(serverCode))),
        QStringLiteral("PresharedKey = ") + QString::fromLatin1(keyFor(seed + u"|preshared")),
        QStringLiteral("Endpoint = %1:51820").arg(host),
        QStringLiteral("AllowedIPs = 0.0.0.0/0, ::/0"),
        QStringLiteral("PersistentKeepalive = 25"),
        QString()};
    return lines.join(u'\n');
}

HttpResponse ConnectionEndpoint::config(const HttpRequest& request, const QString& configId) const {
    record("config", request);
    bool ok = false;
    const qint64 id = configId.toLongLong(&ok);
    // An id that is not a number gets the same answer as an unknown one.
    if (!ok)
        throw BadRequest{404, QStringLiteral("Конфигурация не найдена")};
    const QString phone = requiredQuery(request, QStringLiteral("phone"));
    const nlohmann::ordered_json& config = findConfig(findClient(phone), id);
    // A missing or non-text status becomes empty and so does not block. Lower-casing lets
    // "Blocked" match the list below.
    const QString status = config.contains("status") && config["status"].is_string()
                               ? fromUtf8(config["status"].get<std::string>()).toLower()
                               : QString();
    if (status == u"blocked" || status == u"disabled" || status == u"expired" ||
        status == u"revoked")
        throw BadRequest{403, QStringLiteral("Конфигурация недоступна: %1").arg(status)};
    // Not an error: unless "has_config" is exactly true, the answer is a 200 with an empty text.
    if (!config.contains("has_config") || config["has_config"] != true)
        return jsonResponse(200, {{"config_text", ""}});
    return jsonResponse(200, {{"config_text", utf8(configText(config, phone))}});
}

HttpResponse ConnectionEndpoint::refresh(const HttpRequest& request) {
    record("refresh", request);
    const nlohmann::ordered_json body = requestObject(request);
    static const std::array<const char*, 4> order = {"phone", "installation_id", "device_id",
                                                     "reason"};
    std::size_t position = 0;
    for (const auto& [key, value] : body.items()) {
        if (position >= order.size() || key != order[position])
            throw BadRequest{422, QStringLiteral("Expected the members phone, installation_id, "
                                                 "device_id, reason in this order")};
        ++position;
    }
    // The position test comes first and short-circuits, so the [] reads happen only once all four
    // members are known to exist.
    if (position != order.size() || !body["phone"].is_string() ||
        !body["installation_id"].is_string() || !body["device_id"].is_number_integer() ||
        !body["reason"].is_string() || body["reason"].get<std::string>().empty())
        throw BadRequest{422, QStringLiteral("Expected {\"phone\": text, \"installation_id\": "
                                             "text, \"device_id\": integer, \"reason\": text}")};
    const QString phone = fromUtf8(body["phone"].get<std::string>());
    const qint64 id = body["device_id"].get<qint64>();
    // Called for its exception alone: an unknown phone or configuration ends here with 404, before
    // the counter changes.
    findConfig(findClient(phone), id);
    // A new entry starts at 0, so the first refresh reports generation 1. The counter belongs to
    // the configuration id, without the phone.
    const int generation = ++m_generations[id];
    nlohmann::ordered_json answer;
    answer["ok"] = true;
    answer["config_id"] = id;
    answer["generation"] = generation;
    answer["reason"] = body["reason"];
    return jsonResponse(200, answer);
}

} // namespace mirava
