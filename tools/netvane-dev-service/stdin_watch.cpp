/*
 * A detached thread reads standard input to its end, then queues quit() for the application's own
 * thread to run.
 */
#include "stdin_watch.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <cstdio>
#include <thread>

namespace mirava {

void quitWhenStdinCloses() {
    std::thread([] {
        while (std::fgetc(stdin) != EOF) {
        }
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
    }).detach();
}

} // namespace mirava
