// The version file as the service sends it: the body of a 200 answer read
// into the update it announces.

#include "updates/version_file.h"

#include "fuzz_check.h"
#include "net/request_errors.h"

#include <QUrl>
#include <cstddef>
#include <cstdint>

using mirava::fuzz::check;

namespace {

const QString serviceHost = QStringLiteral("127.0.0.1");
constexpr int runningBuild = 34;

// The address read strictly (as the check reads it) and tolerantly (as a
// browser might) must lead into the download folder on the service host.
bool leadsIntoDownloadFolder(const QString& address, QUrl::ParsingMode mode) {
    const QUrl url(address, mode);
    const QString path = url.path(QUrl::FullyDecoded);
    const QStringList segments = path.split(u'/');
    return url.isValid() && url.scheme() == u"https" && url.host() == serviceHost &&
           path.startsWith(QStringView(mirava::updateDownloadFolder)) &&
           !segments.contains(QStringLiteral("..")) && !segments.contains(QStringLiteral("."));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView body(reinterpret_cast<const char*>(data), qsizetype(size));
    std::optional<mirava::NetvaneInternalUpdate> update;
    try {
        update = mirava::decodeVersionFile(body, serviceHost, runningBuild);
    } catch (const mirava::FormatError&) {
        return 0;
    }
    if (!update) {
        return 0;
    }
    check(leadsIntoDownloadFolder(update->url, QUrl::StrictMode) &&
              leadsIntoDownloadFolder(update->url, QUrl::TolerantMode),
          "an offered download lies in the download folder on the service host");
    check(mirava::isAllowedUpdateAddress(update->url, serviceHost),
          "an offered download passes the hand-over's check");
    return 0;
}
