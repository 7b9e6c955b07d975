#pragma once

#include <QUrl>

namespace mirava {

// The system's handler for addresses: the browser or the download handler.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Hands `url` over; false when the system could not open it.
    virtual bool open(const QUrl& url) = 0;
};

// Hands `url` to `opener` only when it is a valid http or https address with
// a host; anything else (file:, javascript:, custom schemes) is refused and
// gives false without reaching the system.
bool openWebAddress(UrlOpener& opener, const QUrl& url);

} // namespace mirava
