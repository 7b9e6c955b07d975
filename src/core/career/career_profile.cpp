/*
 * Derives search terms and draft facts from the profile's raw texts, leaving the stored fields as
 * they are.
 */
#include "career/career_profile.h"

#include "career/career_list_text.h"

namespace mirava {

bool CareerProfile::isEmpty() const {
    return targetRole.isEmpty() && experience.isEmpty() && skills.isEmpty() &&
           achievements.isEmpty() && stopFactors.isEmpty() && minimumSalary == 0;
}

QStringList CareerProfile::excludedTerms() const {
    QStringList terms;
    for (const QString& piece : splitCareerList(stopFactors)) {
        // An empty term occurs in every text, so keeping one, say from a trailing comma, would
        // exclude every vacancy.
        if (!piece.isEmpty())
            terms.append(piece);
    }
    return terms;
}

QString CareerProfile::applicationContext() const {
    QStringList blocks;
    // The experience text goes in unchanged under its heading; a blank field adds neither heading
    // nor gap.
    if (!experience.isEmpty())
        blocks.append(u"Опыт:\n" % experience);
    if (!skills.isEmpty())
        blocks.append(u"Ключевые навыки:\n" % skills);
    if (!achievements.isEmpty())
        blocks.append(u"Измеримые достижения:\n" % achievements);
    return blocks.join(QStringLiteral("\n\n"));
}

} // namespace mirava
