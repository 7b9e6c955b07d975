#pragma once

#include "career/tracked_vacancy.h"
#include "career/vacancy_stage.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

namespace mirava {

// The figures of the pipeline panel, computed for one day.
struct PipelineOverview {
    QMap<VacancyStage, int> countByStage; // every stage, 0 when it has no entry
    int active = 0;                       // entries past "favorite"
    int interviews = 0;                   // entries at "interview"
    int rejections = 0;                   // entries at "rejected"
    int due = 0;                          // entries whose follow-up day is today or earlier
    int conversion = 0;                   // interviews per active entry, in whole percent

    // "Избранное: 1 · Откликнулся: 0 · …" in stage order.
    QString stageLine() const;
    // The advice for the next step, led by the due count when there is one.
    QString advice() const;
};

PipelineOverview pipelineOverview(const QList<TrackedVacancy>& tracked, QDate today);

// The entries in the panel's order: those with a follow-up date first,
// earliest first; then the others in stage order.
QList<TrackedVacancy> pipelineRowOrder(QList<TrackedVacancy> tracked);

// "Следующее действие: сегодня", "… просрочено" or "…: dd.MM.yyyy".
QString followUpLabel(QDate date, QDate today);

// Whether a follow-up on `date` needs attention on `today`.
inline bool isFollowUpDue(QDate date, QDate today) {
    return date <= today;
}

} // namespace mirava
