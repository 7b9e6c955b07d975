/*
 * Merges two sources of settings, the JSON file and the environment, into one ServiceConfig. Each
 * value travels as a Setting together with its source, so that a later refusal can name the place
 * to correct. Nothing here throws on bad input: a refused setting adds a line to the problems list
 * and keeps its default, while the remaining settings are still read.
 */
#include "platform/config.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <nlohmann/json.hpp>
#include <optional>

namespace mirava {
namespace {

using Json = nlohmann::ordered_json;

struct Setting {
    QString value;
    QString source; // where the value came from, for messages
};

// An empty optional means the file gave no usable text for that member, which differs from a
// member holding an empty text.
struct FileSettings {
    std::optional<Setting> origin;
    std::optional<Setting> accessToken;
    std::optional<Setting> caCertificates;
};

QString fileSource(const QString& filePath, const char* member) {
    return QDir::toNativeSeparators(filePath) % u" (\"" % QLatin1StringView(member) % u"\")";
}

// Reads one text member; a member of another kind is refused.
std::optional<Setting> textMember(const Json& document, const char* member, const QString& filePath,
                                  QStringList& problems) {
    const auto found = document.find(member);
    // A missing member is normal and goes unreported; only one of the wrong kind, such as a number
    // or null, adds a problem.
    if (found == document.end())
        return std::nullopt;
    if (!found->is_string()) {
        problems.append(
            QStringLiteral("Ignored %1: it must be a text").arg(fileSource(filePath, member)));
        return std::nullopt;
    }
    return Setting{QString::fromStdString(found->get<std::string>()), fileSource(filePath, member)};
}

FileSettings readConfigFile(const QString& filePath, QStringList& problems) {
    QFile file(filePath);
    // The file is optional, so its absence is no problem; one that exists but cannot be opened is
    // reported.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        problems.append(QStringLiteral("Could not read %1: %2")
                            .arg(QDir::toNativeSeparators(filePath), file.errorString()));
        return {};
    }
    const QByteArray text = file.readAll();
    // With exceptions turned off, malformed text yields a discarded value. That is not an object
    // either, so the check below catches broken JSON and valid JSON of another shape, such as an
    // array, alike.
    const Json document = Json::parse(text.constBegin(), text.constEnd(), nullptr, false);
    if (!document.is_object()) {
        problems.append(QStringLiteral("Ignored %1: it is not a JSON object")
                            .arg(QDir::toNativeSeparators(filePath)));
        return {};
    }
    return FileSettings{textMember(document, "service_origin", filePath, problems),
                        textMember(document, "access_token", filePath, problems),
                        textMember(document, "ca_certificates", filePath, problems)};
}

// Tests for presence, not content: a variable set to an empty text still gives a Setting, and that
// is what lets it clear the file's value.
std::optional<Setting> fromEnvironment(const QProcessEnvironment& environment,
                                       const QString& name) {
    if (!environment.contains(name))
        return std::nullopt;
    return Setting{environment.value(name), name};
}

// "https://host[:port]" from an https address with nothing after the host
// but an optional "/"; none when the address is anything else.
std::optional<QString> normalisedOrigin(const QString& text) {
    // Strict mode makes a malformed address invalid instead of repairing it.
    const QUrl url(text, QUrl::StrictMode);
    const bool bare = url.path().isEmpty() || url.path() == u"/";
    if (!url.isValid() || url.scheme() != u"https" || url.host().isEmpty() || !bare ||
        !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        return std::nullopt;
    return url.adjusted(QUrl::RemovePath).toString(QUrl::FullyEncoded);
}

// Gives an empty list on failure, after adding a problem, so no extra roots are then added to the
// configuration.
QList<QSslCertificate> readRoots(const QString& path, const Setting& setting,
                                 QStringList& problems) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problems.append(
            QStringLiteral("Ignored the trusted certificates of %1: cannot read %2: %3")
                .arg(setting.source, QDir::toNativeSeparators(path), file.errorString()));
        return {};
    }
    QList<QSslCertificate> roots = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
    if (roots.isEmpty())
        problems.append(
            QStringLiteral("Ignored the trusted certificates of %1: %2 holds no PEM certificate")
                .arg(setting.source, QDir::toNativeSeparators(path)));
    return roots;
}

} // namespace

LoadedConfig Config::load(const QString& executableDir, const QProcessEnvironment& environment) {
    LoadedConfig loaded;
    const QString filePath = QDir(executableDir).filePath(QStringLiteral("mirava.json"));
    const FileSettings file = readConfigFile(filePath, loaded.problems);
    // The environment wins over the file; when neither has the setting, the result is an empty
    // value with an empty source, which the code below takes as not configured.
    const auto pick = [&environment](const std::optional<Setting>& fromFile, const char* name) {
        return fromEnvironment(environment, QLatin1StringView(name))
            .value_or(fromFile.value_or(Setting{}));
    };

    const Setting origin = pick(file.origin, "MIRAVA_SERVICE_ORIGIN");
    // A blank origin leaves the default in place without a problem; only a text that is present
    // but unacceptable is reported.
    if (!origin.value.trimmed().isEmpty()) {
        if (const std::optional<QString> normalised = normalisedOrigin(origin.value.trimmed()))
            loaded.service.origin = *normalised;
        else
            loaded.problems.append(
                QStringLiteral("Refused the service origin of %1: it must be https://host[:port] "
                               "with nothing after it; running offline")
                    .arg(origin.source));
    }

    // Taken as it is, without a check of its form, so no message ever has a reason to quote it.
    loaded.service.accessToken = pick(file.accessToken, "MIRAVA_ACCESS_TOKEN").value.trimmed();

    const Setting roots = pick(file.caCertificates, "MIRAVA_CA_CERTIFICATES");
    if (!roots.value.isEmpty()) {
        // The source text doubles as the mark of origin: one from the file is a path followed by
        // the member name, so it never equals the bare variable name.
        const bool fromFile = roots.source != u"MIRAVA_CA_CERTIFICATES";
        const QString path = fromFile ? QDir(executableDir).absoluteFilePath(roots.value)
                                      : QDir::current().absoluteFilePath(roots.value);
        loaded.service.extraTrustedRoots = readRoots(path, roots, loaded.problems);
    }
    return loaded;
}

} // namespace mirava
