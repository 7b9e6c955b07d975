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

    EditorialLabel* nameLabel() const { return name_; }
    QLabel* signLabel() const { return sign_; }
    QLabel* phoneLabel() const { return phone_; }
    QPushButton* editProfileButton() const { return editProfile_; }
    QPushButton* assistantRow() const { return assistantRow_; }
    QLabel* assistantSubtitleLabel() const { return assistantSubtitle_; }
    QLabel* modulesLine() const { return modulesLine_; }
    const QList<ModuleRow*>& moduleRows() const { return rows_; }
    QLabel* versionLabel() const { return version_; }

private:
    QWidget* buildProfileCard();
    QWidget* buildAssistantCard();
    QWidget* buildModulesCard();

    ProfileActions actions_;
    Page* page_;
    EditorialLabel* name_ = nullptr;
    QLabel* sign_ = nullptr;
    QLabel* phone_ = nullptr;
    QPushButton* editProfile_ = nullptr;
    QPushButton* assistantRow_ = nullptr;
    QLabel* assistantSubtitle_ = nullptr;
    QLabel* modulesLine_ = nullptr;
    QList<ModuleRow*> rows_;
    QLabel* version_ = nullptr;
};

} // namespace mirava
