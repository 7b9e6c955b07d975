#pragma once

#include "shell/window_placement.h"

#include <QObject>
#include <QString>

class QWidget;

namespace mirava {

// Gives a window the size, position and maximised state stored at the last
// close, brought onto a screen when the stored place is on none any more,
// and stores them again when the window closes.
class WindowPlacementKeeper : public QObject {
    Q_OBJECT
public:
    // Watches `window` (and is owned by it); the placement lives in the
    // settings file `settingsPath`.
    WindowPlacementKeeper(QWidget& window, QString settingsPath);

    // Opens the settings, applies the stored placement, and shows the
    // window; a store that cannot be opened leaves the window as it is.
    QCoro::Task<> restoreAndShow();

    // The window's placement as it would be stored now.
    WindowPlacement current() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply(const WindowPlacement& placement);

    QWidget& m_window;
    QString m_settingsPath;
};

} // namespace mirava
