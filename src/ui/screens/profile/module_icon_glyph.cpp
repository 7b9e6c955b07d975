/*
 * Maps a module's icon to the theme's icon through a switch without a default label, so that
 * compilers can warn when a new enumerator has no case.
 */
#include "screens/profile/module_icon_glyph.h"

namespace mirava {

theme::Icon moduleIconGlyph(ModuleIcon icon) {
    using theme::Icon;
    switch (icon) {
    case ModuleIcon::sparkles:
        return Icon::Sparkles;
    case ModuleIcon::stackedCards:
        return Icon::Cards;
    case ModuleIcon::stars:
        return Icon::Stars;
    case ModuleIcon::crescentMoon:
        return Icon::Moon;
    case ModuleIcon::heartOutline:
        return Icon::HeartOutline;
    case ModuleIcon::quotationMark:
        return Icon::Quote;
    case ModuleIcon::smilingFace:
        return Icon::Smile;
    case ModuleIcon::clothesHanger:
        return Icon::Hanger;
    case ModuleIcon::openBook:
        return Icon::BookOpen;
    case ModuleIcon::shield:
        return Icon::Shield;
    case ModuleIcon::waterDrop:
        return Icon::WaterDrop;
    case ModuleIcon::briefcase:
        return Icon::Briefcase;
    case ModuleIcon::emptyCircle:
        return Icon::Circle;
    }
    // Reached only by a value that matches no case, such as a number cast to the enum; it gets the
    // same circle as emptyCircle.
    return Icon::Circle;
}

} // namespace mirava
