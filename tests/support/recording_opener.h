#pragma once

#include "platform/url_opener.h"

#include <QList>
#include <QUrl>

namespace mirava {

// Remembers every address it is handed and answers as told.
class RecordingOpener final : public UrlOpener {
public:
    explicit RecordingOpener(bool succeeds = true) : m_succeeds(succeeds) {}
    bool open(const QUrl& url) override {
        opened.append(url);
        return m_succeeds;
    }
    QList<QUrl> opened;

private:
    bool m_succeeds;
};

} // namespace mirava
