/*
 * Turns a section id into what the navigation bar shows for it: a label and a pair of icons. Ids
 * without a case of their own end at the last return of each lookup, the sparkles icons and
 * "Сегодня". Icons are drawn on first request and kept in a hash that prepareSectionIcons() can
 * fill beforehand, while labels are worked out on each call because one of them depends on the
 * shell's fields.
 */
#include "screens/shell/section_destinations.h"

#include "shell/mirava_modules.h"
#include "shell/shell_fields.h"
#include "theme/icons.h"
#include "theme/mirava_theme.h"

#include <QHash>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace mirava {
namespace {

using theme::Icon;

// Outlined icon and filled selected icon of each section.
std::pair<Icon, std::optional<Icon>> sectionIcons(const QString& id) {
    if (id == u"companion")
        return {Icon::ChatBubble, Icon::ChatBubbleFilled};
    if (id == u"career")
        return {Icon::Briefcase, Icon::BriefcaseFilled};
    if (id == u"cycle")
        return {Icon::WaterDrop, Icon::WaterDropFilled};
    if (id == u"connection")
        return {Icon::Shield, Icon::ShieldFilled};
    if (id == u"compatibility")
        return {Icon::HeartOutline, std::nullopt};
    if (id == u"profile")
        return {Icon::PersonOutline, std::nullopt};
    return {Icon::Sparkles, Icon::SparklesFilled};
}

struct DrawnIcons {
    QIcon icon;
    QIcon selectedIcon;
};

// The cache is a plain static without a lock, so calls must come from one thread. The reference
// points into the hash and a later insertion may move its entries: copy the icons before asking
// for another section.
const DrawnIcons& drawnIcons(const QString& sectionId) {
    static QHash<QString, DrawnIcons> drawn;
    const auto found = drawn.constFind(sectionId);
    if (found != drawn.constEnd())
        return *found;
    // The scheme is read only when a section is first drawn; the kept icons hold those colours
    // afterwards.
    const ColorScheme& scheme = theme::scheme();
    const auto [icon, selectedIcon] = sectionIcons(sectionId);
    // A section without a filled variant shows its outlined icon in the
    // selected colour.
    DrawnIcons icons{
        theme::makeIcon(icon, theme::color(scheme.onSurfaceVariant)),
        theme::makeIcon(selectedIcon.value_or(icon), theme::color(scheme.onSecondaryContainer))};
    return *drawn.insert(sectionId, std::move(icons));
}

} // namespace

QString sectionLabel(const QString& sectionId, const ShellFields& fields) {
    if (sectionId == u"companion")
        return fields.assistantName.isEmpty() ? u"Ассистент"_s : fields.assistantName;
    if (sectionId == u"career")
        return u"Карьера"_s;
    if (sectionId == u"cycle")
        return u"Цикл"_s;
    if (sectionId == u"connection")
        return u"Связь"_s;
    if (sectionId == u"compatibility")
        return u"Пара"_s;
    if (sectionId == u"profile")
        return u"Профиль"_s;
    return u"Сегодня"_s;
}

NavigationDestination sectionDestination(const QString& sectionId, const ShellFields& fields) {
    // The icons are copied into the result at once, before anything else can be inserted into the
    // cache.
    const DrawnIcons& icons = drawnIcons(sectionId);
    return {icons.icon, icons.selectedIcon, sectionLabel(sectionId, fields)};
}

void prepareSectionIcons() {
    for (const QString& id : allNavigationSectionIds())
        drawnIcons(id);
}

} // namespace mirava
