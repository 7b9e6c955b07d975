// The published looks manifest as the service sends it.

#include "fuzz_check.h"
#include "look/daily_look_manifest.h"

#include <QUrl>
#include <cstddef>
#include <cstdint>

using mirava::fuzz::check;

namespace {

const QString serviceHost = QStringLiteral("127.0.0.1");

// The picture address read as the manifest check reads it (strictly) and as
// the picture loader reads it (tolerantly) must lead to the same folder.
bool isInsidePictureFolder(const QString& address, QUrl::ParsingMode mode) {
    const QUrl url(address, mode);
    const QString path = url.path(QUrl::FullyDecoded);
    const QStringList segments = path.split(u'/');
    return url.isValid() && url.scheme() == u"https" && url.host() == serviceHost &&
           path.startsWith(QStringView(mirava::dailyLookPictureFolder)) &&
           !segments.contains(QStringLiteral("..")) && !segments.contains(QStringLiteral("."));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<mirava::DailyLook> looks = mirava::parseManifest(text, serviceHost);
    for (const mirava::DailyLook& look : looks) {
        check(!look.id.isEmpty() && !look.title.isEmpty() && !look.description.isEmpty(),
              "a published look has an id, a title and a description");
        check(look.imageUrl.has_value(), "a published look has a picture address");
        check(isInsidePictureFolder(*look.imageUrl, QUrl::StrictMode) &&
                  isInsidePictureFolder(*look.imageUrl, QUrl::TolerantMode),
              "a published picture lies in the picture folder on the service host");
        check(!look.assetPath.has_value(), "a published look has no installed picture");
        for (const QString& item : look.items) {
            check(!item.isEmpty() && item == item.trimmed(), "items are trimmed and not empty");
        }
    }
    return 0;
}
