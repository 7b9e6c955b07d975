#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace mirava {

// One switchable module of the application.
struct ModuleEntry {
    QString id;
    QString title;
    QString subtitle;
};

// The fixed module catalogue. Its order is the order in which modules are
// listed and stored.
const QList<ModuleEntry>& miravaModules();

// Every catalogue id except "connection": the set of a first start.
QSet<QString> defaultEnabledModules();

// The catalogue ids that are in `enabled`, in catalogue order; unknown ids drop out.
QStringList catalogueOrdered(const QSet<QString>& enabled);

// Section ids of the bottom navigation: "today", then each of "companion",
// "career", "cycle", "connection", "compatibility" that is enabled, then "profile".
QStringList miravaNavigationSectionIds(const QSet<QString>& enabled);

// Every id a navigation section can have, in navigation order.
QStringList allNavigationSectionIds();

// The module the Today screen's assistant nudge points to, if any.
std::optional<QString> miravaAssistantNudgeModuleId(const QSet<QString>& enabled,
                                                    bool hasCycleSettings);

// The picture shown beside a module; the UI maps each to a glyph.
enum class ModuleIcon {
    sparkles,
    stackedCards,
    stars,
    crescentMoon,
    heartOutline,
    quotationMark,
    smilingFace,
    clothesHanger,
    openBook,
    shield,
    waterDrop,
    briefcase,
    emptyCircle,
};

ModuleIcon moduleIcon(const QString& id);

} // namespace mirava
