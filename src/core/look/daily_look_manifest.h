#pragma once

#include "look/daily_look.h"

#include <QList>
#include <QString>
#include <optional>

namespace mirava {

// The folder under which published look pictures must live.
inline constexpr char16_t dailyLookPictureFolder[] = u"/mirava/content/daily_looks/";

// The published looks of a manifest text, in manifest order. A look is kept
// when its "id" is not blank, its "batch_id" equals the manifest's non-blank
// "active_batch_id", its "image_url" is an https address on `serviceHost`
// inside the picture folder, and its title and description are not blank;
// values are read in their text form and trimmed. Nothing (none, blank text,
// not JSON, not an object, a "looks" or any look's "items" that is present
// but not an array) gives an empty list. Never throws.
QList<DailyLook> parseManifest(const std::optional<QString>& text, const QString& serviceHost);

// What of a manifest text passes the rules above, as a manifest text of its
// own: the active batch id and the kept looks with their values as read
// (trimmed, items as text), nothing else. parseManifest gives the same looks
// for it as for `text`; a text that gives no looks becomes a manifest
// without looks. Never throws.
QString acceptedManifestText(const QString& text, const QString& serviceHost);

// The host of the first picture address among a manifest text's looks, or
// nothing. Never throws.
QString manifestPictureHost(const std::optional<QString>& text);

} // namespace mirava
