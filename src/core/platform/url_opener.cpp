/*
 * Guards the step from a URL to the system handler; QUrl lower-cases schemes, so plain comparison
 * suffices.
 */
#include "platform/url_opener.h"

namespace mirava {

bool openWebAddress(UrlOpener& opener, const QUrl& url) {
    const QString scheme = url.scheme();
    const bool web = scheme == u"https" || scheme == u"http";
    if (!url.isValid() || !web || url.host().isEmpty())
        return false;
    return opener.open(url);
}

} // namespace mirava
