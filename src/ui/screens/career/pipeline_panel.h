#pragma once

#include "career/tracked_vacancy.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace mirava {

class Clock;

// The user's pipeline: counts per stage, the conversion into interviews, the
// advice for the next step, and one row per vacancy (follow-up dates first)
// with its follow-up label, a bell that sets the follow-up date and the
// vacancy's stage menu. The screen shows it inside its panel.
class PipelinePanel : public QWidget {
    Q_OBJECT
public:
    using OnStageChanged = std::function<void(CareerVacancy, std::optional<VacancyStage>)>;
    using OnFollowUpChanged = std::function<void(TrackedVacancy, QDateTime)>;

    PipelinePanel(const QList<TrackedVacancy>& tracked, QDate today, OnStageChanged onStageChanged,
                  OnFollowUpChanged onFollowUpChanged, QWidget* parent = nullptr);

    // Asks for the entry's next follow-up date, from today to a year ahead,
    // and hands a chosen one on while the panel is still shown.
    QCoro::Task<> pickFollowUp(TrackedVacancy entry);

    QLabel* conversionLabel() const { return m_conversion; }
    QLabel* adviceLabel() const { return m_advice; }
    QLabel* stageLine() const { return m_stageLine; }

private:
    QWidget* row(const TrackedVacancy& entry);

    QDate m_today;
    OnStageChanged m_onStageChanged;
    OnFollowUpChanged m_onFollowUpChanged;
    QLabel* m_stageLine;
    QLabel* m_conversion;
    QLabel* m_advice;
};

} // namespace mirava
