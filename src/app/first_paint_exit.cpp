#include "first_paint_exit.h"

#include "shell/mirava_shell_state.h"

#include <QCoreApplication>
#include <QEvent>

namespace mirava {

FirstPaintExit::FirstPaintExit(const MiravaShellState& state, QObject* parent)
    : QObject(parent), m_state(state) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool FirstPaintExit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && !m_state.fields().loading) {
        QCoreApplication::instance()->removeEventFilter(this);
        // Queued: the quit runs once the whole frame has been painted.
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace mirava
