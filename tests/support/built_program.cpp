/*
 * Joins the build folder from the environment with a relative path, without checking existence.
 */
#include "support/built_program.h"

namespace mirava {

QString builtProgram(const QString& relativePath) {
    QString path = qEnvironmentVariable("MIRAVA_BUILD_DIR") + u'/' + relativePath;
#ifdef Q_OS_WIN
    path += QStringLiteral(".exe");
#endif
    return path;
}

} // namespace mirava
