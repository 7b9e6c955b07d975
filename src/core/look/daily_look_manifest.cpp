#include "look/daily_look_manifest.h"

#include "net/json_text.h"

#include <QUrl>
#include <nlohmann/json.hpp>

namespace mirava {
namespace {

using Json = nlohmann::ordered_json;

QString trimmedMember(const Json& object, std::string_view key) {
    return jsonTextMember(object, key).trimmed();
}

// An https address on the service host whose path lies inside the picture
// folder; dot segments (plain or percent-encoded) could climb out of it.
bool isAllowedPictureAddress(const QString& address, const QString& serviceHost) {
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != u"https" || url.host().isEmpty() ||
        url.host().compare(serviceHost, Qt::CaseInsensitive) != 0) {
        return false;
    }
    const QString path = url.path(QUrl::FullyDecoded);
    if (!path.startsWith(QStringView(dailyLookPictureFolder))) {
        return false;
    }
    const QStringList segments = path.split(u'/');
    return !segments.contains(QStringLiteral("..")) && !segments.contains(QStringLiteral("."));
}

bool hasNonArrayItems(const Json& look) {
    const auto it = look.find("items");
    return it != look.end() && !it->is_null() && !it->is_array();
}

QStringList itemsOf(const Json& look) {
    QStringList items;
    const auto it = look.find("items");
    if (it == look.end() || !it->is_array()) {
        return items;
    }
    for (const Json& item : *it) {
        const QString text = jsonTextForm(item).trimmed();
        if (!text.isEmpty()) {
            items.append(text);
        }
    }
    return items;
}

std::optional<DailyLook> lookOf(const Json& element, const QString& activeBatchId,
                                const QString& serviceHost) {
    DailyLook look;
    look.id = trimmedMember(element, "id");
    const QString batchId = trimmedMember(element, "batch_id");
    const QString imageUrl = trimmedMember(element, "image_url");
    if (look.id.isEmpty() || activeBatchId.isEmpty() || batchId != activeBatchId ||
        !isAllowedPictureAddress(imageUrl, serviceHost)) {
        return std::nullopt;
    }
    look.imageUrl = imageUrl;
    look.title = trimmedMember(element, "title");
    look.description = trimmedMember(element, "description");
    look.items = itemsOf(element);
    look.stylingTip = trimmedMember(element, "styling_tip");
    look.occasion = trimmedMember(element, "occasion");
    if (look.title.isEmpty() || look.description.isEmpty()) {
        return std::nullopt;
    }
    return look;
}

} // namespace

QList<DailyLook> parseManifest(const std::optional<QString>& text, const QString& serviceHost) {
    if (!text || text->trimmed().isEmpty()) {
        return {};
    }
    const std::optional<Json> manifest = parseJsonObject(*text);
    if (!manifest) {
        return {};
    }
    const auto looks = manifest->find("looks");
    if (looks == manifest->end() || !looks->is_array()) {
        return {};
    }
    for (const Json& element : *looks) {
        if (element.is_object() && hasNonArrayItems(element)) {
            return {};
        }
    }

    const QString activeBatchId = trimmedMember(*manifest, "active_batch_id");
    QList<DailyLook> published;
    for (const Json& element : *looks) {
        if (!element.is_object()) {
            continue;
        }
        if (std::optional<DailyLook> look = lookOf(element, activeBatchId, serviceHost)) {
            published.append(std::move(*look));
        }
    }
    return published;
}

} // namespace mirava
