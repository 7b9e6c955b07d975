#pragma once

#include "forecast/netvane_daily_horoscope.h"

#include <QString>

namespace mirava {

// The status lines that tell where the day's forecast came from.
namespace forecast_status {
// Fetched from the service just now.
inline constexpr char16_t fresh[] = u"Прогноз обновлён сегодня";
// The stored copy of the same day and sign.
inline constexpr char16_t cached[] = u"Показываем сохранённую подборку за сегодня";
// Composed on the device.
inline constexpr char16_t composed[] =
    u"Сегодняшняя подборка загрузилась не полностью. Нажмите, чтобы обновить.";
} // namespace forecast_status

// The day's forecast with the status line of its source.
struct DailyContentEnvelope {
    NetvaneDailyHoroscope forecast;
    QString status;
};

} // namespace mirava
