#pragma once

#include "platform/service_config.h"

#include <QProcessEnvironment>
#include <QStringList>

namespace mirava {

struct LoadedConfig {
    ServiceConfig service;
    // One line per setting that was refused; meant for standard error. They
    // never contain the access token.
    QStringList problems;
};

// Reads the service settings from "mirava.json" beside the executable
// (members "service_origin", "access_token", "ca_certificates"), each
// overridden by MIRAVA_SERVICE_ORIGIN, MIRAVA_ACCESS_TOKEN and
// MIRAVA_CA_CERTIFICATES when the variable is set (set but empty clears it).
// The origin must be an https address with a host and nothing after it, else
// the application runs offline. The certificates setting names a PEM file of
// extra trusted roots; a relative path in the file counts from the
// executable's folder, one in the environment from the current folder.
class Config {
public:
    static LoadedConfig load(const QString& executableDir, const QProcessEnvironment& environment);
};

} // namespace mirava
