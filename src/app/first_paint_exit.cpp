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
        // The event loop ends once the frame that holds this paint is on the
        // screen, before any work queued behind it (the hidden pages) runs.
        QCoreApplication::exit(0);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace mirava
