#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>

namespace mirava {

class MiravaShellState;

// Said briefly when a refresh still ends without a fresh forecast.
inline constexpr char16_t forecastRefreshFailedNotice[] =
    u"Не получилось обновить прогноз. Попробуйте чуть позже.";

// The refresh the user asks for on the Today screen: `forecastRefreshing` is
// set while the shell's `loadForecast` runs, so the screen can show that it
// is working; a press while one runs starts nothing. When the forecast is
// still not fresh from the service afterwards (the stored or the composed
// one came back), a short notice says so.
QCoro::Task<> refreshForecast(QPointer<MiravaShellState> shell);

} // namespace mirava
