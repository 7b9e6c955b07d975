/*
 * Gives the shell's start-up reads and its later writes one spelling of each settings key, so that
 * a value stored in one run is found in the next; changing a literal orphans whatever is already
 * stored under the old one.
 */
#pragma once

#include <QString>

namespace mirava::shell_keys {

using namespace Qt::StringLiterals;

// Settings keys the shell reads at start and writes.
inline const QString installationId = u"mirava_installation_id"_s;
inline const QString name = u"mirava_name"_s;
inline const QString assistantName = u"mirava_assistant_name"_s;
inline const QString assistantGender = u"mirava_assistant_gender"_s;
inline const QString phone = u"mirava_phone"_s;
inline const QString vpnDeviceId = u"mirava_vpn_device_id"_s;
inline const QString birthday = u"mirava_birthday"_s;
inline const QString sign = u"mirava_sign"_s;
inline const QString journalEntry = u"mirava_journal_entry"_s;
inline const QString enabledModules = u"mirava_enabled_modules"_s;
inline const QString modulesSchema = u"mirava_modules_schema"_s;

} // namespace mirava::shell_keys
