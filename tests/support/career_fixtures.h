#pragma once

#include "career/career_profile.h"
#include "career/career_settings_opener.h"
#include "platform/settings_store.h"
#include "platform/url_opener.h"

#include <QList>
#include <QUrl>

namespace mirava::test {

// The browser: records what it was handed and says whether it opened it.
class RecordingUrlOpener final : public UrlOpener {
public:
    bool opens = true;
    QList<QUrl> opened;

    bool open(const QUrl& url) override {
        opened.append(url);
        return opens;
    }
};

// The career stores' settings, kept in the settings file at `filePath`.
inline CareerSettingsOpener settingsIn(const QString& filePath) {
    return [filePath] { return SettingsStore::open(filePath); };
}

// A project manager with three skills who wants at least 150 000.
inline CareerProfile projectManager() {
    CareerProfile profile;
    profile.targetRole = QStringLiteral("Project Manager");
    profile.experience = QStringLiteral("Вела внедрение CRM в трёх филиалах");
    profile.skills = QStringLiteral("Jira, Agile, Scrum");
    profile.minimumSalary = 150000;
    return profile;
}

} // namespace mirava::test
