/*
 * Turns the tracked vacancies into what the pipeline panel shows. pipelineOverview counts the
 * entries in one pass, and stageLine and advice build their texts from those figures alone. Row
 * order and follow-up label are separate functions that work on the entries and dates directly.
 * The current day comes from the caller, so no result here depends on the clock.
 */
#include "career/pipeline_overview.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace mirava {

PipelineOverview pipelineOverview(const QList<TrackedVacancy>& tracked, QDate today) {
    PipelineOverview overview;
    for (VacancyStage stage : allVacancyStages())
        overview.countByStage.insert(stage, 0);
    for (const TrackedVacancy& entry : tracked) {
        ++overview.countByStage[entry.stage];
        // Interviews and rejections count as active too, so these figures overlap and do not add
        // up to the number of entries.
        if (entry.stage != VacancyStage::favorite)
            ++overview.active;
        if (entry.stage == VacancyStage::interview)
            ++overview.interviews;
        if (entry.stage == VacancyStage::rejected)
            ++overview.rejections;
        if (entry.followUpAt && isFollowUpDue(entry.followUpAt->date(), today))
            ++overview.due;
    }
    // Without active entries the conversion stays 0 and the division is skipped. For example, 2
    // interviews among 3 active entries give 67.
    if (overview.active > 0)
        overview.conversion = int(std::round(overview.interviews * 100.0 / overview.active));
    return overview;
}

QString PipelineOverview::stageLine() const {
    QStringList parts;
    for (VacancyStage stage : allVacancyStages())
        parts.append(vacancyStageLabel(stage) + u": "_s +
                     QString::number(countByStage.value(stage)));
    return parts.join(u" · "_s);
}

QString PipelineOverview::advice() const {
    QString text;
    // The first matching case wins: 5 active, 1 interview and 3 rejections lead to the text about
    // rejections, while 2 interviews and 2 rejections reach the last one.
    if (active == 0)
        text = u"Следующий шаг: переведите подходящие вакансии в «Откликнулся»."_s;
    else if (interviews == 0)
        text =
            u"Узкое место: есть отклики, но пока нет собеседований. Проверьте резюме и письма."_s;
    else if (interviews < rejections)
        text =
            u"Отказов больше, чем собеседований. Усильте отбор вакансий с высоким совпадением."_s;
    else
        text = u"Воронка движется: продолжайте отклики и фиксируйте следующие действия."_s;
    if (due > 0)
        return u"Требуют внимания сегодня: "_s + QString::number(due) + u". "_s + text;
    return text;
}

QList<TrackedVacancy> pipelineRowOrder(QList<TrackedVacancy> tracked) {
    // The stable sort leaves entries with equal dates, or undated ones at the same stage, in the
    // order they came in.
    std::stable_sort(tracked.begin(), tracked.end(),
                     [](const TrackedVacancy& a, const TrackedVacancy& b) {
                         if (a.followUpAt && b.followUpAt)
                             return *a.followUpAt < *b.followUpAt;
                         // Exactly one of the two has a date here, and that one goes first.
                         if (a.followUpAt || b.followUpAt)
                             return bool(a.followUpAt);
                         return a.stage < b.stage;
                     });
    return tracked;
}

QString followUpLabel(QDate date, QDate today) {
    if (date == today)
        return u"Следующее действие: сегодня"_s;
    if (date < today)
        return u"Следующее действие просрочено"_s;
    // Only later days get here; 7 March 2026 is shown as 07.03.2026.
    return u"Следующее действие: "_s + QString::asprintf("%02d.%02d.", date.day(), date.month()) +
           QString::number(date.year());
}

} // namespace mirava
