#pragma once

#include "http_message.h"

#include <QSet>
#include <QString>

namespace mirava {

// The career endpoints: vacancy search over a fixture of Habr Career
// vacancies, account status per installation, the two login pages that link
// an account, and application drafts.
class CareerEndpoint {
public:
    HttpResponse vacancies(const HttpRequest& request) const;
    HttpResponse status(const HttpRequest& request, const QString& provider) const;
    HttpResponse login(const HttpRequest& request, const QString& provider);
    HttpResponse draft(const HttpRequest& request) const;

private:
    QSet<QString> m_linked; // "provider|installation id"
};

} // namespace mirava
