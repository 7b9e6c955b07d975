/*
 * Keeps the saved vacancies as a list of pairs searched from the front by id, which preserves
 * insertion order at the cost of linear lookups. Each id occurs at most once; this rests on
 * insert, the only method that adds entries.
 */
#include "career/vacancy_pipeline.h"

#include <algorithm>

namespace mirava {
namespace {

// A template so that const methods get const iterators. On a non-const list begin() detaches
// shared data first, so changes through the iterator do not reach copies.
template <typename Entries> auto findEntry(Entries& entries, const QString& id) {
    return std::find_if(entries.begin(), entries.end(),
                        [&id](const auto& entry) { return entry.first == id; });
}

} // namespace

void VacancyPipeline::insert(const QString& id, TrackedVacancy tracked) {
    const auto found = findEntry(m_entries, id);
    if (found != m_entries.end())
        found->second = std::move(tracked);
    else
        m_entries.append({id, std::move(tracked)});
}

void VacancyPipeline::remove(const QString& id) {
    const auto found = findEntry(m_entries, id);
    if (found != m_entries.end())
        m_entries.erase(found);
}

bool VacancyPipeline::contains(const QString& id) const {
    return findEntry(m_entries, id) != m_entries.cend();
}

std::optional<TrackedVacancy> VacancyPipeline::value(const QString& id) const {
    const auto found = findEntry(m_entries, id);
    if (found == m_entries.cend())
        return std::nullopt;
    return found->second;
}

QStringList VacancyPipeline::ids() const {
    QStringList ids;
    ids.reserve(m_entries.size());
    for (const Entry& entry : m_entries)
        ids.append(entry.first);
    return ids;
}

} // namespace mirava
