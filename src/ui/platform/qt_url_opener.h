#pragma once

#include "platform/url_opener.h"

namespace mirava {

// Opens web addresses with the desktop's handler; anything but an http or
// https address with a host is refused.
class QtUrlOpener final : public UrlOpener {
public:
    bool open(const QUrl& url) override;
};

} // namespace mirava
