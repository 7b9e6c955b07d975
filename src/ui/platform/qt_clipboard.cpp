/*
 * Reads and writes plain text on the application's clipboard, so a QGuiApplication must already
 * exist.
 */
#include "platform/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace mirava {

QString QtClipboard::text() const {
    return QGuiApplication::clipboard()->text();
}

void QtClipboard::setText(QString text) {
    QGuiApplication::clipboard()->setText(text);
}

} // namespace mirava
