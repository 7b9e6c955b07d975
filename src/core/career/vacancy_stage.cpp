/*
 * Maps each vacancy stage to its stored name, Russian label and icon, and a stored name back to
 * its stage. The switches have no default, so a compiler that warns about unhandled enum values
 * can point out a new stage. The way back compares against the same names that are written, so the
 * two directions cannot drift apart.
 */
#include "career/vacancy_stage.h"

namespace mirava {

QList<VacancyStage> allVacancyStages() {
    // Kept by hand: a stage missing here is not found by vacancyStageFromName, even if it has a
    // name.
    return {VacancyStage::favorite, VacancyStage::applied, VacancyStage::interview,
            VacancyStage::rejected};
}

QString vacancyStageName(VacancyStage stage) {
    switch (stage) {
    case VacancyStage::favorite:
        return QStringLiteral("favorite");
    case VacancyStage::applied:
        return QStringLiteral("applied");
    case VacancyStage::interview:
        return QStringLiteral("interview");
    case VacancyStage::rejected:
        return QStringLiteral("rejected");
    }
    Q_UNREACHABLE();
    return {};
}

std::optional<VacancyStage> vacancyStageFromName(const QString& name) {
    for (VacancyStage stage : allVacancyStages()) {
        // The match is exact and case-sensitive: "applied" is found, "Applied" is not.
        if (vacancyStageName(stage) == name)
            return stage;
    }
    return std::nullopt;
}

QString vacancyStageLabel(VacancyStage stage) {
    switch (stage) {
    case VacancyStage::favorite:
        return QStringLiteral("Избранное");
    case VacancyStage::applied:
        return QStringLiteral("Откликнулся");
    case VacancyStage::interview:
        return QStringLiteral("Собеседование");
    case VacancyStage::rejected:
        return QStringLiteral("Отказ");
    }
    Q_UNREACHABLE();
    return {};
}

QString vacancyStageIcon(VacancyStage stage) {
    switch (stage) {
    case VacancyStage::favorite:
        return QStringLiteral("star");
    case VacancyStage::applied:
        return QStringLiteral("send");
    case VacancyStage::interview:
        return QStringLiteral("forum");
    case VacancyStage::rejected:
        return QStringLiteral("block");
    }
    Q_UNREACHABLE();
    return {};
}

} // namespace mirava
