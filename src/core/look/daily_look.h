#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace mirava {

// One outfit suggestion: a published look or one of the reserve looks
// installed with the application.
struct DailyLook {
    QString id;
    std::optional<QString> assetPath; // installed picture, none for a published-only look
    std::optional<QString> imageUrl;  // published https picture, none for reserve looks
    QString title;
    QString description;
    QStringList items; // pieces of the outfit, in display order
    QString stylingTip;
    QString occasion;

    bool operator==(const DailyLook&) const = default;
};

} // namespace mirava
