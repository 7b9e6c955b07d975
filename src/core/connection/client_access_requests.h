#pragma once

#include "connection/netvane_client_lookup.h"
#include "netvane/netvane_api.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace mirava {

// The service's connection calls. Each goes through the API's client with
// the installation ID, so a non-blank ID travels as the installation header.

// GET /mirava/client with the phone exactly as stored; the record built
// from the answer (FormatError when it breaks the record's rules).
QCoro::Task<NetvaneClientLookup> findClientByPhone(NetvaneApi api, QString phone,
                                                   QString installationId);

// GET /mirava/config/<id>: the configuration text as issued. An empty text
// is a FormatError "Netvane returned empty config".
QCoro::Task<QString> fetchClientConfigText(NetvaneApi api, qint64 configId, QString installationId,
                                           QString phone);

// POST /mirava/refresh: asks the service to issue the configuration anew,
// telling it why. The answer is not used.
QCoro::Task<> refreshMiravaAccess(NetvaneApi api, qint64 deviceId, QString installationId,
                                  QString phone, QString reason);

} // namespace mirava
