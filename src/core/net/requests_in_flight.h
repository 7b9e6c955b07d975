#pragma once

#include <chrono>

class QNetworkAccessManager;
class QNetworkReply;

namespace mirava {

// The HTTP clients that still have a request in flight. A client's worker
// thread must not outlive the application object, so shutdown aborts every
// request and waits for the clients to be released while that object exists.
// Main thread only.

// Throws NetworkError (OperationCanceledError) once shutdown has begun, so
// that no new client is made.
void refuseRequestsWhenShuttingDown();

// Keeps `manager` in the list until it is destroyed; `reply` is its request,
// aborted when shutdown begins.
void trackRequestInFlight(QNetworkAccessManager* manager, QNetworkReply* reply);

// Clients not yet destroyed.
int requestsInFlight();

// Begins shutdown: refuses new requests, aborts every one in flight and runs
// the event loop until each client is destroyed or `limit` runs out. Returns
// whether every client is gone.
bool endRequestsInFlight(std::chrono::milliseconds limit);

} // namespace mirava
