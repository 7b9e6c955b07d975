/*
 * Stamps the name with UTC seconds and, while that name is taken, tries "-2", then "-3" and so on;
 * creates no file.
 */
#include "platform/damaged_file_name.h"

#include <QDateTime>
#include <QFileInfo>

namespace mirava {

QString freeDamagedFileName(const QString& filePath) {
    const QString base =
        filePath % u".damaged-" % QDateTime::currentDateTimeUtc().toString(u"yyyyMMdd'T'HHmmss'Z'");
    QString name = base;
    for (int counter = 2; QFileInfo::exists(name); ++counter)
        name = base % u'-' % QString::number(counter);
    return name;
}

} // namespace mirava
