#pragma once

#include <QString>
#include <stdexcept>

namespace mirava {

// The career endpoints answered with a status outside 2xx. The answer's body
// is not read: the message is always "Career API returned <status>".
class CareerHttpError : public std::runtime_error {
public:
    explicit CareerHttpError(int statusCode);

    int statusCode() const { return m_statusCode; }
    QString message() const;

private:
    int m_statusCode;
};

} // namespace mirava
