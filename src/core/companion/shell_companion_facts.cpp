/*
 * Derives the companion's facts from the shell's fields: identity values are copied as they are,
 * while the cycle and the journal each become two independent flags, one for the module being
 * enabled and one for its data.
 */
#include "companion/shell_companion_facts.h"

using namespace Qt::StringLiterals;

namespace mirava {

CompanionFacts companionFactsFrom(const ShellFields& fields) {
    CompanionFacts facts;
    facts.installationId = fields.installId;
    facts.userName = fields.userName;
    facts.assistantName = fields.assistantName;
    facts.assistantGender = fields.assistantGender;
    facts.birthday = fields.birthday;
    facts.sign = fields.sign;
    facts.cycleEnabled = fields.enabledModules.contains(u"cycle"_s);
    facts.cycleConfigured = fields.cycleSettings.has_value();
    facts.journalEnabled = fields.enabledModules.contains(u"journal"_s);
    facts.journalStarted = !fields.journalEntry.trimmed().isEmpty();
    return facts;
}

} // namespace mirava
