#pragma once

#include <QObject>
#include <QString>

namespace mirava {

class MiravaApp;

// Waits for start-up and its update check to finish, so that an offered
// update's banner is in the picture, shows the requested section, renders the
// window into a PNG file and ends the application: exit code 0 when the
// file was written, 1 with a line on standard error when not.
class ScreenshotRun : public QObject {
    Q_OBJECT
public:
    ScreenshotRun(MiravaApp& window, QString section, QString path);

private:
    void onShellChanged();
    void captureWhenReady();
    void capture();

    MiravaApp& m_window;
    QString m_section;
    QString m_path;
    bool m_started = false;
    bool m_updateCheckEnded = false;
};

} // namespace mirava
