#pragma once

#include "shell/mirava_modules.h"
#include "theme/icons.h"

namespace mirava {

// The icon-font picture drawn for a module's icon.
theme::Icon moduleIconGlyph(ModuleIcon icon);

} // namespace mirava
