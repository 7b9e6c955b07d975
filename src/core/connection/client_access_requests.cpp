/*
 * Builds three requests to the service and reads the answers of two. The GET calls put the phone
 * and, if it is not blank, the installation ID in the query string; the POST call carries its
 * values in a JSON body. Parameters are taken by value, so each coroutine owns its copies while it
 * is suspended on the network.
 */
#include "connection/client_access_requests.h"

#include "net/json_text.h"
#include "net/request_errors.h"
#include "net/url_encoding.h"

#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;

namespace mirava {
namespace {

void addInstallationId(QList<std::pair<QString, QString>>& query, const QString& installationId) {
    // An ID of blanks only adds no parameter; otherwise the trimmed form goes into the query,
    // while the calls below hand the ID to the API as they received it.
    const QString trimmed = installationId.trimmed();
    if (!trimmed.isEmpty())
        query.append({u"installation_id"_s, trimmed});
}

} // namespace

QCoro::Task<NetvaneClientLookup> findClientByPhone(NetvaneApi api, QString phone,
                                                   QString installationId) {
    QList<std::pair<QString, QString>> query{{u"phone"_s, phone},
                                             {u"device_type"_s, u"laptop_test"_s}};
    addInstallationId(query, installationId);
    const QString path = QString::fromUtf16(netvane_paths::client) + u'?' + queryString(query);
    const nlohmann::ordered_json answer = co_await api.get(path, installationId);
    co_return NetvaneClientLookup::fromJson(answer);
}

QCoro::Task<QString> fetchClientConfigText(NetvaneApi api, qint64 configId, QString installationId,
                                           QString phone) {
    QList<std::pair<QString, QString>> query{{u"phone"_s, phone}};
    addInstallationId(query, installationId);
    const QString path = QString::fromUtf16(netvane_paths::configPrefix) +
                         QString::number(configId) + u'?' + queryString(query);
    const nlohmann::ordered_json answer = co_await api.get(path, installationId);
    const QString text = jsonTextMember(answer, "config_text");
    if (text.isEmpty())
        throw FormatError(u"Netvane returned empty config"_s);
    co_return text;
}

QCoro::Task<> refreshMiravaAccess(NetvaneApi api, qint64 deviceId, QString installationId,
                                  QString phone, QString reason) {
    nlohmann::ordered_json body;
    // Unlike the query, the body carries the installation ID untrimmed, and even when it is empty.
    body["phone"] = phone.toStdString();
    body["installation_id"] = installationId.toStdString();
    body["device_id"] = deviceId;
    body["reason"] = reason.toStdString();
    co_await api.post(QString::fromUtf16(netvane_paths::refresh), std::move(body), installationId);
}

} // namespace mirava
