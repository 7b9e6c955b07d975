#pragma once

#include <QString>

namespace mirava {

class EditorialLabel;

// Sets a headline's text only when it differs, so an unchanged value costs
// no new layout.
void setHeadline(EditorialLabel* label, const QString& text);

} // namespace mirava
