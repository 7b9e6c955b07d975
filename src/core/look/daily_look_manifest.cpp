/*
 * Reads a manifest's JSON text into looks and writes the accepted part back as a smaller manifest
 * text. One reader, publishedManifest, checks the document as a whole and then filters it look by
 * look through lookOf. Both parseManifest and acceptedManifestText build on it, so the two agree
 * on what is kept. manifestPictureHost walks the looks on its own and applies neither the batch
 * nor the folder rule.
 */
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
    // Strict parsing makes a malformed address invalid, where the tolerant mode would repair it
    // and let it through.
    const QUrl url(address, QUrl::StrictMode);
    // The empty host is refused explicitly: with an empty serviceHost, an address without a host
    // would otherwise compare equal.
    if (!url.isValid() || url.scheme() != u"https" || url.host().isEmpty() ||
        url.host().compare(serviceHost, Qt::CaseInsensitive) != 0) {
        return false;
    }
    const QString path = url.path(QUrl::FullyDecoded);
    if (!path.startsWith(QStringView(dailyLookPictureFolder))) {
        return false;
    }
    // Whole segments are compared after decoding, so "a/%2e%2e/b.png" is refused for its ".."
    // segment while a file named "a..b.png" passes.
    const QStringList segments = path.split(u'/');
    return !segments.contains(QStringLiteral("..")) && !segments.contains(QStringLiteral("."));
}

// A null "items" counts as missing; a text or number there makes publishedManifest give up the
// whole manifest.
bool hasNonArrayItems(const Json& look) {
    const auto it = look.find("items");
    return it != look.end() && !it->is_null() && !it->is_array();
}

// Elements that aren't text are taken in their text form and blank ones dropped, so ["hat", " "]
// gives one item.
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

// The element must be an object. assetPath stays unset here; mergeWithBundledReserve fills it in
// later.
std::optional<DailyLook> lookOf(const Json& element, const QString& activeBatchId,
                                const QString& serviceHost) {
    DailyLook look;
    look.id = trimmedMember(element, "id");
    const QString batchId = trimmedMember(element, "batch_id");
    const QString imageUrl = trimmedMember(element, "image_url");
    // Without the check for an empty active batch id, a look lacking "batch_id" would match a
    // manifest lacking "active_batch_id", both being read as empty.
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

struct PublishedManifest {
    QString activeBatchId;
    QList<DailyLook> looks;
};

PublishedManifest publishedManifest(const std::optional<QString>& text,
                                    const QString& serviceHost) {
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
    // This pass runs before any look is read, so one malformed "items" empties the result even if
    // its look belongs to another batch. Elements that aren't objects are merely skipped.
    for (const Json& element : *looks) {
        if (element.is_object() && hasNonArrayItems(element)) {
            return {};
        }
    }

    PublishedManifest published;
    published.activeBatchId = trimmedMember(*manifest, "active_batch_id");
    for (const Json& element : *looks) {
        if (!element.is_object()) {
            continue;
        }
        if (std::optional<DailyLook> look = lookOf(element, published.activeBatchId, serviceHost)) {
            published.looks.append(std::move(*look));
        }
    }
    return published;
}

std::string utf8(const QString& text) {
    return text.toStdString();
}

// Expects a look that lookOf kept, whose imageUrl is set. The batch id is written back because a
// second reading compares it with the active one.
Json lookJson(const DailyLook& look, const QString& batchId) {
    Json items = Json::array();
    for (const QString& item : look.items) {
        items.push_back(utf8(item));
    }
    return Json{{"id", utf8(look.id)},
                {"batch_id", utf8(batchId)},
                {"image_url", utf8(look.imageUrl.value_or(QString()))},
                {"title", utf8(look.title)},
                {"description", utf8(look.description)},
                {"items", std::move(items)},
                {"styling_tip", utf8(look.stylingTip)},
                {"occasion", utf8(look.occasion)}};
}

} // namespace

QList<DailyLook> parseManifest(const std::optional<QString>& text, const QString& serviceHost) {
    return publishedManifest(text, serviceHost).looks;
}

// The values were trimmed when read, so reading the result again with the same serviceHost keeps
// the same looks. For unusable text the result has an empty batch id and an empty "looks" array.
QString acceptedManifestText(const QString& text, const QString& serviceHost) {
    const PublishedManifest published = publishedManifest(text, serviceHost);
    Json looks = Json::array();
    for (const DailyLook& look : published.looks) {
        looks.push_back(lookJson(look, published.activeBatchId));
    }
    const Json manifest{{"active_batch_id", utf8(published.activeBatchId)},
                        {"looks", std::move(looks)}};
    // The default error handler throws on bytes that aren't valid UTF-8; this one puts replacement
    // characters in their place.
    return QString::fromStdString(manifest.dump(-1, ' ', false, Json::error_handler_t::replace));
}

QString manifestPictureHost(const std::optional<QString>& text) {
    if (!text)
        return {};
    const std::optional<Json> manifest = parseJsonObject(*text);
    if (!manifest)
        return {};
    const auto looks = manifest->find("looks");
    if (looks == manifest->end() || !looks->is_array())
        return {};
    for (const Json& element : *looks) {
        if (!element.is_object())
            continue;
        // An unparsable or missing address has an empty host, so the search moves on to the next
        // look.
        const QString host = QUrl(trimmedMember(element, "image_url"), QUrl::StrictMode).host();
        if (!host.isEmpty())
            return host;
    }
    return {};
}

} // namespace mirava
