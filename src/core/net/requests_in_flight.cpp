#include "net/requests_in_flight.h"

#include "net/request_errors.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

namespace mirava {
namespace {

struct RequestRegistry {
    bool shuttingDown = false;
    QHash<QNetworkAccessManager*, QPointer<QNetworkReply>> clients;
    QEventLoop* drain = nullptr; // running while shutdown waits
};

RequestRegistry& registry() {
    static RequestRegistry instance;
    return instance;
}

} // namespace

void refuseRequestsWhenShuttingDown() {
    if (registry().shuttingDown) {
        throw NetworkError(QNetworkReply::OperationCanceledError,
                           QStringLiteral("The application is shutting down"));
    }
}

void trackRequestInFlight(QNetworkAccessManager* manager, QNetworkReply* reply) {
    registry().clients.insert(manager, reply);
    // The application object outlives every client, so it carries the link.
    QObject::connect(manager, &QObject::destroyed, QCoreApplication::instance(), [manager] {
        RequestRegistry& requests = registry();
        requests.clients.remove(manager);
        if (requests.clients.isEmpty() && requests.drain)
            requests.drain->quit();
    });
}

int requestsInFlight() {
    return int(registry().clients.size());
}

bool endRequestsInFlight(std::chrono::milliseconds limit) {
    RequestRegistry& requests = registry();
    requests.shuttingDown = true;
    // Aborting finishes a reply at once; its request then fails and lets its
    // client go on a later turn of the event loop. A reply that has finished
    // already is left alone: its request is about to let it go, and aborting
    // it can make it emit finished() a second time. So is one that reported
    // an error already and is about to finish: Qt warns when a second error
    // is set on it.
    const QList<QPointer<QNetworkReply>> replies = requests.clients.values();
    for (const QPointer<QNetworkReply>& reply : replies) {
        if (reply && !reply->isFinished() && reply->error() == QNetworkReply::NoError)
            reply->abort();
    }
    if (requests.clients.isEmpty())
        return true;
    QEventLoop loop;
    requests.drain = &loop;
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    loop.exec();
    requests.drain = nullptr;
    return requests.clients.isEmpty();
}

} // namespace mirava
