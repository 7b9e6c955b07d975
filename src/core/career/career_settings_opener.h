#pragma once

#include <QCoro/QCoroTask>
#include <functional>
#include <memory>

namespace mirava {

class SettingsStore;

// Opens the settings store the career stores keep their keys in.
using CareerSettingsOpener = std::function<QCoro::Task<std::shared_ptr<SettingsStore>>()>;

} // namespace mirava
