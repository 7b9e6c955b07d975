#pragma once

#include "platform/service_problem.h"

#include <functional>

namespace mirava {

// The line that tells the user what went wrong with the service and which
// setting to look at. It never holds the access token.
QString serviceProblemLine(const ServiceProblem& problem);

// A reporter that hands `print` the line of each kind of problem once per
// run: every request of a start-up meets the same refusal.
ServiceProblemReporter serviceProblemPrinter(std::function<void(const QString&)> print);

} // namespace mirava
