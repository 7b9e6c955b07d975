/*
 * Builds the lower-case search text, which leaves out salary and area.
 */
#include "career/career_vacancy.h"

namespace mirava {

QString CareerVacancy::searchableText() const {
    return (title % u' ' % employer % u' ' % requirement % u' ' % responsibility).toLower();
}

} // namespace mirava
