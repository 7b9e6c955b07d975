#pragma once

#include "career/tracked_vacancy.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace mirava {

// The saved vacancies: vacancy id → TrackedVacancy, in insertion order. A
// value type: change a copy and save it; copies never affect each other.
class VacancyPipeline {
public:
    using Entry = std::pair<QString, TrackedVacancy>;

    // Puts `tracked` under `id`: an existing entry keeps its place, a new one
    // goes last.
    void insert(const QString& id, TrackedVacancy tracked);
    // Removes the entry of `id`, if any.
    void remove(const QString& id);

    bool contains(const QString& id) const;
    std::optional<TrackedVacancy> value(const QString& id) const;
    // The ids in order.
    QStringList ids() const;
    const QList<Entry>& entries() const { return m_entries; }
    qsizetype size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }

    bool operator==(const VacancyPipeline&) const = default;

private:
    QList<Entry> m_entries;
};

} // namespace mirava
