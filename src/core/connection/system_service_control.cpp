/*
 * Builds the service control program's path, or gives its bare name.
 */
#include "connection/system_service_control.h"

#include <QDir>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace mirava {

QString systemServiceControlProgram() {
#ifdef Q_OS_WIN
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    // The call returns 0 on failure and the needed size when the buffer is too small; only a
    // length between these means a complete path.
    if (length > 0 && length < MAX_PATH)
        return QDir::toNativeSeparators(
            QDir(QString::fromWCharArray(folder, int(length))).filePath(QStringLiteral("sc.exe")));
#endif
    return QStringLiteral("sc.exe");
}

} // namespace mirava
