/*
 * Checks a URL's validity, scheme and host before handing it to QDesktopServices; QUrl lower-cases
 * schemes, so `HTTPS` passes too.
 */
#include "platform/qt_url_opener.h"

#include <QDesktopServices>

namespace mirava {

bool QtUrlOpener::open(const QUrl& url) {
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != u"https" && scheme != u"http") || url.host().isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace mirava
