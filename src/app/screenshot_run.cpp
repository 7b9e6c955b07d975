/*
 * Drives one screenshot from signals of the shell state. Both the state changes and the end of the
 * update check lead to one gate, which opens a single time, selects the section and queues the
 * render. The render then repeats itself until no picture is being decoded, saves the last result
 * and ends the event loop with the exit code.
 */
#include "screenshot_run.h"

#include "kit/cover_picture.h"
#include "screens/app/mirava_app.h"
#include "screens/shell/mirava_shell.h"
#include "shell/mirava_shell_state.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QTimer>
#include <chrono>
#include <cstdio>

namespace mirava {

namespace {

constexpr std::chrono::milliseconds pictureWait{20};

} // namespace

ScreenshotRun::ScreenshotRun(MiravaApp& window, QString section, QString path)
    : QObject(&window), m_window(window), m_section(std::move(section)), m_path(std::move(path)) {
    MiravaShellState& state = m_window.shell().state();
    connect(&state, &MiravaShellState::changed, this, &ScreenshotRun::onShellChanged);
    // The check may end while the shell is still loading, so its end is remembered and a later
    // change opens the gate.
    connect(&state, &MiravaShellState::updateCheckEnded, this, [this] {
        m_updateCheckEnded = true;
        captureWhenReady();
    });
}

void ScreenshotRun::onShellChanged() {
    captureWhenReady();
}

void ScreenshotRun::captureWhenReady() {
    MiravaShellState& state = m_window.shell().state();
    if (m_started || state.fields().loading || !m_updateCheckEnded)
        return;
    // Set before the section is selected: a change signalled by the selection comes back here and
    // must not queue a second capture.
    m_started = true;
    state.selectSection(m_section);
    // Let the layouts settle before rendering.
    QTimer::singleShot(0, this, &ScreenshotRun::capture);
}

void ScreenshotRun::capture() {
    // Grabbed before the decoding count is read, since it is the painting that asks for pictures.
    // A grab made while some are pending is thrown away, and the next follows 20 ms later.
    const QPixmap shot = m_window.grab();
    // Painting asks for the shown pictures, decoded off the UI thread: the
    // window is rendered again once they are in.
    if (CoverPicture::decodingNow() > 0) {
        QTimer::singleShot(pictureWait, this, &ScreenshotRun::capture);
        return;
    }
    if (!shot.save(m_path, "PNG")) {
        std::fprintf(stderr, "mirava: cannot write the screenshot to %s\n", qUtf8Printable(m_path));
        QCoreApplication::exit(1);
        return;
    }
    QCoreApplication::exit(0);
}

} // namespace mirava
