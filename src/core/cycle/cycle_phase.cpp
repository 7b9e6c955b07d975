/*
 * Maps each cycle phase to fixed Russian text: a short title and a longer explanation. Both
 * functions are stateless switches over the enumerators with no default label, so a compiler that
 * warns about unhandled enumerators can point out a phase that was added to the enum but has no
 * text here.
 */
#include "cycle/cycle_phase.h"

namespace mirava {

QString phaseTitle(CyclePhase phase) {
    switch (phase) {
    case CyclePhase::menstruation:
        return QStringLiteral("Менструальная фаза");
    case CyclePhase::follicular:
        return QStringLiteral("Фолликулярная фаза");
    case CyclePhase::fertile:
        return QStringLiteral("Фертильное окно");
    case CyclePhase::ovulation:
        return QStringLiteral("Предполагаемая овуляция");
    case CyclePhase::luteal:
        return QStringLiteral("Лютеиновая фаза");
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer. The null
    // string keeps control from running off the end of a non-void function, which would be
    // undefined behaviour.
    return {};
}

QString phaseExplanation(CyclePhase phase) {
    switch (phase) {
    case CyclePhase::menstruation:
        return QStringLiteral("Организм может просить больше покоя. Выбирайте комфортный темп и "
                              "отмечайте самочувствие без требований к себе.");
    case CyclePhase::follicular:
        return QStringLiteral("Энергия часто постепенно возвращается. Подходящий момент для новых "
                              "планов, если вы чувствуете внутренний ресурс.");
    case CyclePhase::fertile:
        return QStringLiteral("Расчёт отмечает вероятное фертильное окно. Это только прогноз по "
                              "календарю, а не способ контрацепции.");
    case CyclePhase::ovulation:
        return QStringLiteral("Ориентировочный день овуляции рассчитан по средней длине цикла. "
                              "Фактическая дата может отличаться.");
    case CyclePhase::luteal:
        return QStringLiteral("Полезно оставить больше пространства для восстановления, сна и "
                              "спокойного завершения начатого.");
    }
    return {};
}

} // namespace mirava
