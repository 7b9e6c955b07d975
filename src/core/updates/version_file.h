#pragma once

#include "updates/netvane_internal_update.h"

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace mirava {

// Where the service publishes the newest build: below the service origin,
// outside the API.
inline constexpr char16_t versionFilePath[] = u"/mirava/windows/version.json";
// The folder every download address must lie in.
inline constexpr char16_t updateDownloadFolder[] = u"/mirava/";

// Whether `address` is an https address on `serviceHost` whose path lies in
// the download folder; dot segments (plain or percent-encoded) could climb
// out of it.
bool isAllowedUpdateAddress(const QString& address, const QString& serviceHost);

// Reads the version file `body`: the update it announces when its "build" is
// newer than `runningBuild` and its "url" is an allowed address on
// `serviceHost`, otherwise none. Numbers are truncated toward zero; absent or
// null members read 0 or "". Throws FormatError when the body is not UTF-8,
// not a JSON object, or "build" or "min_supported_build" is present but not
// a number.
std::optional<NetvaneInternalUpdate>
decodeVersionFile(QByteArrayView body, const QString& serviceHost, int runningBuild);

} // namespace mirava
