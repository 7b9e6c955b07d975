#pragma once

#include "platform/service_config.h"
#include "screens/app/mirava_app.h"
#include "support/fake_clock.h"
#include "support/temp_data_dir.h"

#include <QByteArray>
#include <QSize>
#include <chrono>
#include <memory>
#include <optional>

namespace mirava {

class MiravaShellState;
class SecureStore;
class UrlOpener;

namespace test {

// The settings of a filled-in profile (Анна, Pisces) with the assistant
// named Лев and the default modules.
inline const QByteArray filledInProfile =
    R"({"mirava_name":"Анна","mirava_phone":"+7 900 000-00-00","mirava_birthday":"1990-03-07",)"
    R"("mirava_sign":"pisces","mirava_assistant_name":"Лев","mirava_assistant_gender":"male"})";

// What the tests' windows differ in.
struct AppWindowOptions {
    // Offline when it has no origin.
    ServiceConfig service;
    // Takes over update downloads; none refuses every hand-over.
    std::shared_ptr<UrlOpener> urlOpener;
    // The encrypted store; none leaves it unusable.
    std::shared_ptr<SecureStore> secureStore;
    QSize size = MiravaApp::defaultSize;
    // The status tick's period; none keeps the application's.
    std::optional<std::chrono::milliseconds> refreshInterval;
};

// The application window with the application's own collaborators and
// request limits, over `data` and the settings file in it, with a clock
// standing at 9:00 on 7 March 2026; shown. Two windows over one folder, one
// after the other, are a restart.
struct AppWindow {
    std::shared_ptr<FakeClock> clock;
    std::unique_ptr<MiravaApp> app;

    explicit AppWindow(const TempDataDir& data, AppWindowOptions options = {});

    MiravaShellState& state() const;
};

} // namespace test
} // namespace mirava
