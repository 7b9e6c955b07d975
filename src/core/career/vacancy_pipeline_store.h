#pragma once

#include "career/career_settings_opener.h"
#include "career/vacancy_pipeline.h"

#include <QCoro/QCoroTask>

namespace mirava {

// Keeps the pipeline ("career_vacancy_pipeline_v1") as one JSON object.
// Holds no data: every operation opens the settings store. Failures of the
// settings store reach the caller.
class VacancyPipelineStore {
public:
    explicit VacancyPipelineStore(CareerSettingsOpener openSettings);

    // The stored pipeline; empty when there is none or it cannot be read as
    // a whole.
    QCoro::Task<VacancyPipeline> load() const;

    // Writes the whole pipeline. A stored pipeline that could not be read is
    // first kept aside under "<key>.damaged-<UTC time>".
    QCoro::Task<> save(VacancyPipeline pipeline) const;

private:
    CareerSettingsOpener m_openSettings;
};

} // namespace mirava
