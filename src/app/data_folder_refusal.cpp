/*
 * Turns a data folder error into a line on standard error, a modal window when the folder was not
 * named on the command line, and exit code 2.
 */
#include "data_folder_refusal.h"

#include <QDir>
#include <QMessageBox>
#include <cstdio>

namespace mirava {

namespace {

QString windowText(const AppPathsError& error) {
    // An empty folder means there is no path to show, so the text speaks of a missing user data
    // folder instead of filling %1.
    if (error.folder().isEmpty())
        return QStringLiteral("Mirava не может сохранять данные: в системе не найдена папка "
                              "данных пользователя.");
    return QStringLiteral("Mirava не может сохранять данные: в папку %1 нельзя записать. "
                          "Проверьте права на папку и место на диске и запустите приложение "
                          "снова.")
        .arg(QDir::toNativeSeparators(error.folder()));
}

} // namespace

int refuseDataFolder(const AppPathsError& error, bool namedOnCommandLine) {
    std::fprintf(stderr, "mirava: %s\n", error.what());
    // The critical box blocks until it is closed and needs a QApplication to exist by then.
    if (!namedOnCommandLine)
        QMessageBox::critical(nullptr, QStringLiteral("Mirava"), windowText(error));
    return 2;
}

} // namespace mirava
