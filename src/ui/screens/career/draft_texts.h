#pragma once

#include "career/application_draft.h"

class QVBoxLayout;

namespace mirava {

// Adds the draft's "Акцент резюме" and "Сопроводительное письмо" blocks, both
// selectable, to `column`.
void addDraftTexts(QVBoxLayout* column, const ApplicationDraft& draft);

} // namespace mirava
