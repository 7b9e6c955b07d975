#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace mirava {

class EditorialLabel;
class ModuleRow;
class Page;
struct ShellFields;

// What the profile screen shows, as the shell holds it.
struct ProfileValues {
    QString userName;
    QString phone;
    QString sign;
    QString assistantName;
    QString assistantGender;
    QSet<QString> enabledModules;
};

ProfileValues profileValuesFrom(const ShellFields& fields);

// The shell's actions the profile screen calls when the user asks.
struct ProfileActions {
    std::function<void()> editProfile;
    std::function<void()> editAssistant;
    std::function<void(const QString& moduleId, bool enabled)> toggleModule;
};

// The "profile" section: the user's card with "Изменить профиль", the
// assistant row, "Моя Mirava" with the count of connected blocks and a
// switch for each of the 13 modules, and the version line. It holds no state
// of its own; setValues() refills it in place.
class ProfilePage : public QWidget {
    Q_OBJECT
public:
    explicit ProfilePage(ProfileActions actions, QWidget* parent = nullptr);

    void setValues(const ProfileValues& values);

    EditorialLabel* nameLabel() const { return m_name; }
    QLabel* signLabel() const { return m_sign; }
    QLabel* phoneLabel() const { return m_phone; }
    QPushButton* editProfileButton() const { return m_editProfile; }
    QPushButton* assistantRow() const { return m_assistantRow; }
    QLabel* assistantSubtitleLabel() const { return m_assistantSubtitle; }
    QLabel* modulesLine() const { return m_modulesLine; }
    const QList<ModuleRow*>& moduleRows() const { return m_rows; }
    QLabel* versionLabel() const { return m_version; }

private:
    QWidget* buildProfileCard();
    QWidget* buildAssistantCard();
    QWidget* buildModulesCard();

    ProfileActions m_actions;
    Page* m_page;
    EditorialLabel* m_name = nullptr;
    QLabel* m_sign = nullptr;
    QLabel* m_phone = nullptr;
    QPushButton* m_editProfile = nullptr;
    QPushButton* m_assistantRow = nullptr;
    QLabel* m_assistantSubtitle = nullptr;
    QLabel* m_modulesLine = nullptr;
    QList<ModuleRow*> m_rows;
    QLabel* m_version = nullptr;
};

} // namespace mirava
