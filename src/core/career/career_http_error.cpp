/*
 * Builds the exception text once from the status code, so what() and message() always agree.
 */
#include "career/career_http_error.h"

namespace mirava {

CareerHttpError::CareerHttpError(int statusCode)
    : std::runtime_error("Career API returned " + std::to_string(statusCode)),
      m_statusCode(statusCode) {}

QString CareerHttpError::message() const {
    return QString::fromStdString(what());
}

} // namespace mirava
