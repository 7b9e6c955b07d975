#include "screens/profile/profile_page.h"

#include "kit/card.h"
#include "kit/editorial.h"
#include "kit/page.h"
#include "screens/profile/module_row.h"
#include "screens/prompts/plain_label.h"
#include "shell/app_version.h"
#include "shell/profile_texts.h"
#include "shell/shell_fields.h"
#include "shell/zodiac_signs.h"
#include "theme/application_theme.h"
#include "theme/icons.h"
#include "theme/mirava_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {

namespace {

constexpr int cardPadding = 22;

QWidget* thinDivider() {
    auto* line = new QWidget;
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, theme::color(theme::cardBorder));
    line->setPalette(palette);
    return line;
}

QLabel* iconLabel(theme::Icon icon, quint32 argb, int size) {
    auto* label = new QLabel;
    label->setPixmap(theme::makeIcon(icon, theme::color(argb), size).pixmap(size, size));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

ProfileValues profileValuesFrom(const ShellFields& fields) {
    return {fields.userName,      fields.phone,           fields.sign,
            fields.assistantName, fields.assistantGender, fields.enabledModules};
}

ProfilePage::ProfilePage(ProfileActions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)), page_(new Page) {
    setObjectName(u"profilePage"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page_);

    page_->setSpacing(14);
    page_->addWidget(editorial(u"Профиль"_s));
    page_->addWidget(new Card(buildProfileCard(), cardPadding));
    page_->addWidget(new Card(buildAssistantCard(), 8));
    page_->addWidget(editorial(u"Моя Mirava"_s, 27));
    modulesLine_ = plainLabel(QString(), 14, theme::textSecondary);
    modulesLine_->setObjectName(u"modulesLine"_s);
    page_->addWidget(modulesLine_);
    page_->addWidget(new Card(buildModulesCard(), 0));
    version_ = plainLabel(u"Mirava "_s + appVersionText(), 12, theme::textSecondary);
    version_->setObjectName(u"versionLine"_s);
    version_->setAlignment(Qt::AlignHCenter);
    page_->addWidget(version_);
    setValues(ProfileValues{});
}

QWidget* ProfilePage::buildProfileCard() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    name_ = editorial(QString(), 28);
    name_->setObjectName(u"profileName"_s);
    column->addWidget(name_);
    sign_ = plainLabel(QString(), 15, theme::accent, QFont::DemiBold);
    sign_->setObjectName(u"profileSign"_s);
    column->addWidget(sign_);
    phone_ = plainLabel(QString(), 14, theme::textSecondary);
    phone_->setObjectName(u"profilePhone"_s);
    column->addWidget(phone_);
    column->addSpacing(10);
    editProfile_ = new QPushButton(u"Изменить профиль"_s);
    editProfile_->setObjectName(u"editProfileButton"_s);
    editProfile_->setAccessibleName(u"Изменить профиль"_s);
    editProfile_->setCursor(Qt::PointingHandCursor);
    connect(editProfile_, &QPushButton::clicked, this, [this] {
        if (actions_.editProfile)
            actions_.editProfile();
    });
    column->addWidget(editProfile_, 0, Qt::AlignLeft);
    return content;
}

QWidget* ProfilePage::buildAssistantCard() {
    assistantRow_ = new QPushButton;
    assistantRow_->setObjectName(u"assistantRow"_s);
    assistantRow_->setFlat(true);
    assistantRow_->setCursor(Qt::PointingHandCursor);
    // The row takes the height its two lines need (a long name wraps), at least 64; the
    // application's 40-pixel button height is lifted for it.
    assistantRow_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    assistantRow_->setStyleSheet(
        theme::pushButtonStyleSheet() +
        u"QPushButton { padding: 0px; border-radius: 18px; border: none; background: transparent;"
        " min-height: 64px; max-height: 16777215px; }"
        " QPushButton:hover { background-color: rgba(122, 48, 69, 14); }"
        " QPushButton:focus { border: 2px solid rgba(122, 48, 69, 140); }"_s
        // A styled button doesn't pass its labels' palettes on: their colours are set here.
        + u" QLabel { color: %1; } QLabel#assistantSubtitle { color: %2; }"_s.arg(
              theme::color(theme::textPrimary).name(), theme::color(theme::textSecondary).name()));
    auto* row = new QHBoxLayout(assistantRow_);
    row->setContentsMargins(14, 8, 14, 8);
    row->setSpacing(14);
    row->addWidget(iconLabel(theme::Icon::ChatBubble, theme::accent, 24), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addStretch();
    QLabel* title = plainLabel(u"Ассистент"_s, 15, theme::textPrimary, QFont::DemiBold);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(title);
    assistantSubtitle_ = plainLabel(QString(), 13, theme::textSecondary);
    assistantSubtitle_->setObjectName(u"assistantSubtitle"_s);
    assistantSubtitle_->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(assistantSubtitle_);
    texts->addStretch();
    row->addLayout(texts, 1);
    row->addWidget(iconLabel(theme::Icon::Edit, theme::textSecondary, 20), 0, Qt::AlignVCenter);
    connect(assistantRow_, &QPushButton::clicked, this, [this] {
        if (actions_.editAssistant)
            actions_.editAssistant();
    });
    return assistantRow_;
}

QWidget* ProfilePage::buildModulesCard() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 6, 0, 6);
    column->setSpacing(0);
    const QList<ModuleEntry>& modules = miravaModules();
    for (qsizetype i = 0; i < modules.size(); ++i) {
        if (i > 0)
            column->addWidget(thinDivider());
        auto* row = new ModuleRow(modules[i]);
        connect(row, &ModuleRow::toggled, this, [this](const QString& id, bool enabled) {
            if (actions_.toggleModule)
                actions_.toggleModule(id, enabled);
        });
        column->addWidget(row);
        rows_.append(row);
    }
    return content;
}

void ProfilePage::setValues(const ProfileValues& values) {
    const QString name = values.userName.isEmpty() ? u"Гость Mirava"_s : values.userName;
    if (name != name_->plainText())
        name_->setPlainText(name);
    const ZodiacSign sign = zodiacSignById(values.sign)
                                .value_or(*zodiacSignById(QString::fromUtf16(defaultZodiacSignId)));
    const QString signLine = sign.symbol + u' ' + sign.name;
    sign_->setText(signLine);
    sign_->setAccessibleName(signLine);
    const QString phone = values.phone.isEmpty() ? u"Телефон не указан"_s : values.phone;
    phone_->setText(phone);
    phone_->setAccessibleName(phone);

    const QString subtitle = assistantSubtitle(values.assistantName, values.assistantGender);
    assistantSubtitle_->setText(subtitle);
    assistantRow_->setAccessibleName(u"Ассистент, "_s + subtitle);

    const QString line = enabledModulesLine(values.enabledModules);
    modulesLine_->setText(line);
    modulesLine_->setAccessibleName(line);
    for (ModuleRow* row : std::as_const(rows_))
        row->setEnabledModule(values.enabledModules.contains(row->moduleId()));
}

} // namespace mirava
