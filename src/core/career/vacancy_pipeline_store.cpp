/*
 * Keeps the vacancy pipeline as one text record in the settings store. Both methods pass a copy of
 * the opener to a free coroutine, so a suspended task does not depend on the store object that
 * started it.
 */
#include "career/vacancy_pipeline_store.h"

#include "career/career_records.h"
#include "career/career_settings_keys.h"
#include "career/damaged_record.h"
#include "platform/settings_store.h"

namespace mirava {
namespace {

QCoro::Task<VacancyPipeline> loadPipeline(CareerSettingsOpener openSettings) {
    const std::shared_ptr<SettingsStore> store = co_await openSettings();
    const std::optional<QString> text = store->text(careerVacancyPipelineKey);
    if (!text)
        co_return VacancyPipeline();
    // An unreadable record gives an empty pipeline here but stays in the settings; the next save
    // deals with it.
    co_return parseVacancyPipelineRecord(*text).value_or(VacancyPipeline());
}

QCoro::Task<> savePipeline(CareerSettingsOpener openSettings, VacancyPipeline pipeline) {
    const std::shared_ptr<SettingsStore> store = co_await openSettings();
    SettingsChanges changes;
    const std::optional<QString> stored = store->text(careerVacancyPipelineKey);
    // Checked before the new text is set, since that text replaces the record under the same key.
    // A missing or readable record needs no copy.
    if (stored && !parseVacancyPipelineRecord(*stored))
        keepDamagedRecord(*store, careerVacancyPipelineKey, changes);
    changes.setText(careerVacancyPipelineKey, vacancyPipelineRecordText(pipeline));
    co_await store->apply(std::move(changes));
}

} // namespace

VacancyPipelineStore::VacancyPipelineStore(CareerSettingsOpener openSettings)
    : m_openSettings(std::move(openSettings)) {}

QCoro::Task<VacancyPipeline> VacancyPipelineStore::load() const {
    return loadPipeline(m_openSettings);
}

QCoro::Task<> VacancyPipelineStore::save(VacancyPipeline pipeline) const {
    return savePipeline(m_openSettings, std::move(pipeline));
}

} // namespace mirava
