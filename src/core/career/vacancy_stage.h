#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace mirava {

// Where a saved vacancy stands. The order of the values is the order of the
// stage menu, of the statistics line and of the pipeline list.
enum class VacancyStage { favorite, applied, interview, rejected };

// The four stages in their order.
QList<VacancyStage> allVacancyStages();

// The name the stage is stored under: "favorite", "applied", …
QString vacancyStageName(VacancyStage stage);

// The stage stored under `name`, or none for an unknown name.
std::optional<VacancyStage> vacancyStageFromName(const QString& name);

// The Russian label shown for the stage.
QString vacancyStageLabel(VacancyStage stage);

// The Material icon name shown for the stage; the UI maps it to its glyph.
QString vacancyStageIcon(VacancyStage stage);

} // namespace mirava
