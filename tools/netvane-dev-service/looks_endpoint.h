#pragma once

#include "http_message.h"

#include <QHash>
#include <QString>

namespace mirava {

// GET /mirava/content/daily-looks.json, the published look catalogue, and
// GET /mirava/content/daily_looks/<picture>.webp, a picture drawn from the
// look's palette the first time it is asked for.
class LooksEndpoint {
public:
    HttpResponse manifest(const QString& origin) const;
    HttpResponse picture(const QString& fileName);

private:
    QHash<QString, QByteArray> m_pictures;
};

} // namespace mirava
