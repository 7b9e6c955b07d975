/*
 * Turns two sign ids into a score and the score into a fixed set of texts. compatibility looks up
 * both places in the zodiac, computes the score from their distance and passes it to
 * compatibilityVerdict, which clamps it and picks one of three bands. No state is kept, so the
 * same pair in the same order gives the same result.
 */
#include "compatibility/compatibility.h"

#include "zodiac/zodiac_signs.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace mirava {

namespace {

constexpr int minScore = 58;
constexpr int maxScore = 96;

// An id without a place ends the calculation with an exception here, so the arithmetic below works
// on real places only.
int signIndex(const QString& id) {
    const std::optional<int> index = zodiacSignIndex(id);
    if (!index)
        throw std::invalid_argument("Unknown zodiac sign: " + id.toStdString());
    return *index;
}

} // namespace

CompatibilityResult compatibility(const QString& yourSign, const QString& partnerSign) {
    const int a = signIndex(yourSign);
    const int b = signIndex(partnerSign);
    const int d = std::abs(a - b);
    // The zodiac is a circle, so the shorter way round counts: places 0 and 11 are 11 apart by
    // subtraction but 1 apart here.
    const int w = d <= 6 ? d : 12 - d;
    // Each step of distance costs 4 points, and the remainder adds 0 to 8 points that depend on
    // the order. Places 0 and 11 give 88 - 4 + 33 % 9 = 90; swapped, 77 % 9 = 5 makes it 89.
    return compatibilityVerdict(88 - 4 * w + (7 * a + 3 * b) % 9);
}

CompatibilityResult compatibilityVerdict(int score) {
    CompatibilityResult result;
    result.score = std::clamp(score, minScore, maxScore);
    // The bands test the clamped score, not the argument: 86 to 96, 74 to 85, and 58 to 73 for the
    // rest.
    if (result.score >= 86) {
        result.label = QStringLiteral("СИЛЬНЫЙ СОЮЗ");
        result.strength = QStringLiteral("Умение поддерживать инициативу друг друга и быстро "
                                         "возвращать отношениям тепло после напряжённого дня.");
        result.care = QStringLiteral("Не принимайте молчание партнёра за отдаление: иногда "
                                     "каждому из вас нужно немного личного пространства.");
        result.advice = QStringLiteral("Создайте общий небольшой ритуал — прогулку, завтрак или "
                                       "вечер без телефонов. Он станет вашей точкой опоры.");
        result.summary = QStringLiteral("Между вами легко возникает ощущение команды. Вы "
                                        "по-разному смотрите на детали, но совпадаете в главном.");
    } else if (result.score >= 74) {
        result.label = QStringLiteral("ГАРМОНИЯ");
        result.strength = QStringLiteral("Один приносит движение и смелость, другой — внимание к "
                                         "нюансам и эмоциональную глубину.");
        result.care = QStringLiteral("Разный темп принятия решений может создавать ненужное "
                                     "раздражение. Давайте друг другу время сформулировать ответ.");
        result.advice = QStringLiteral("Перед важным разговором сначала назовите общую цель — "
                                       "тогда спор быстрее превращается в совместное решение.");
        result.summary = QStringLiteral("Ваши различия скорее дополняют союз, чем мешают ему. "
                                        "Главное — не ждать, что партнёр догадается обо всём сам.");
    } else {
        result.label = QStringLiteral("ПРИТЯЖЕНИЕ");
        result.strength = QStringLiteral("Сильное взаимное любопытство и способность показывать "
                                         "друг другу новый взгляд на привычные вещи.");
        result.care = QStringLiteral("Не спорьте о чувствах как о фактах. Сначала признайте "
                                     "переживание партнёра, затем обсуждайте ситуацию.");
        result.advice = QStringLiteral("Чаще проговаривайте ожидания заранее — это сохранит "
                                       "энергию для близости, а не для расшифровки намёков.");
        result.summary =
            QStringLiteral("Союз может быть ярким и развивающим. Он требует чуть больше ясности, "
                           "зато помогает обоим выйти за привычные рамки.");
    }
    return result;
}

} // namespace mirava
