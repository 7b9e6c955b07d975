#pragma once

#include "career/career_profile.h"
#include "career/career_settings_opener.h"

#include <QCoro/QCoroTask>

namespace mirava {

// Keeps the career profile in the settings ("career_profile_v2"). Holds no
// data: every operation opens the settings store. Failures of the settings
// store reach the caller.
class CareerProfileStore {
public:
    explicit CareerProfileStore(CareerSettingsOpener openSettings);

    // The stored profile; when there is none readable, the empty profile
    // with the experience of the older "career_profile_experience" key.
    QCoro::Task<CareerProfile> load() const;

    // Writes the profile and removes the older key. A stored profile that
    // could not be read is first kept aside under "<key>.damaged-<UTC time>".
    QCoro::Task<> save(CareerProfile profile) const;

private:
    CareerSettingsOpener m_openSettings;
};

} // namespace mirava
