/*
 * Shows the profile in cards and hands the user's actions to callbacks, without storing any change
 * itself. The card builders create labels with empty texts and keep pointers to them; setValues()
 * then fills them, at construction and on each later update. The builders must therefore run
 * before its first call. A click on a button or switch runs the matching callback, and its result
 * becomes visible when new values are set.
 */
#include "screens/profile/profile_page.h"

#include "accessibility/accessible_marks.h"
#include "kit/card.h"
#include "kit/editorial.h"
#include "kit/page.h"
#include "screens/profile/module_row.h"
#include "screens/prompts/plain_label.h"
#include "shell/app_version.h"
#include "shell/profile_texts.h"
#include "shell/shell_fields.h"
#include "theme/application_theme.h"
#include "theme/icons.h"
#include "theme/mirava_theme.h"
#include "zodiac/zodiac_signs.h"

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
    // Drawn once at the given size; a later theme or size change would need a new label.
    label->setPixmap(theme::makeIcon(icon, theme::color(argb), size).pixmap(size, size));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

// The members are initialised by position, so this order must follow their declaration in
// ProfileValues. Swapping two strings, such as name and phone, would still compile.
ProfileValues profileValuesFrom(const ShellFields& fields) {
    return {fields.userName,      fields.phone,           fields.sign,
            fields.assistantName, fields.assistantGender, fields.enabledModules};
}

ProfilePage::ProfilePage(ProfileActions actions, QWidget* parent)
    : QWidget(parent), m_actions(std::move(actions)), m_page(new Page) {
    setObjectName(u"profilePage"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);

    m_page->setSpacing(14);
    m_page->addWidget(accessibility::heading(editorial(u"Профиль"_s)));
    m_page->addWidget(new Card(buildProfileCard(), cardPadding));
    // The row inside brings its own side margins of 14, and 8 + 14 = 22 puts its icon in line with
    // the contents of the profile card above.
    m_page->addWidget(new Card(buildAssistantCard(), 8));
    m_page->addWidget(accessibility::heading(editorial(u"Моя Mirava"_s, 27)));
    m_modulesLine = plainLabel(QString(), 14, theme::textSecondary);
    m_modulesLine->setObjectName(u"modulesLine"_s);
    m_page->addWidget(m_modulesLine);
    // No padding here, so the dividers between the modules run the full width of the card; each
    // row sets its own margins.
    m_page->addWidget(new Card(buildModulesCard(), 0));
    m_version = plainLabel(u"Mirava "_s + appVersionText(), 12, theme::textSecondary);
    m_version->setObjectName(u"versionLine"_s);
    m_version->setAlignment(Qt::AlignHCenter);
    m_page->addWidget(m_version);
    // Fills the labels the builders left empty, so the page is complete before the first real
    // values arrive.
    setValues(ProfileValues{});
}

QWidget* ProfilePage::buildProfileCard() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    m_name = editorial(QString(), 28);
    m_name->setObjectName(u"profileName"_s);
    column->addWidget(m_name);
    m_sign = plainLabel(QString(), 15, theme::accent, QFont::DemiBold);
    m_sign->setObjectName(u"profileSign"_s);
    column->addWidget(m_sign);
    m_phone = plainLabel(QString(), 14, theme::textSecondary);
    m_phone->setObjectName(u"profilePhone"_s);
    column->addWidget(m_phone);
    column->addSpacing(10);
    m_editProfile = new QPushButton(u"Изменить профиль"_s);
    m_editProfile->setObjectName(u"editProfileButton"_s);
    m_editProfile->setAccessibleName(u"Изменить профиль"_s);
    m_editProfile->setCursor(Qt::PointingHandCursor);
    // An action that wasn't given is skipped, and the button then does nothing.
    connect(m_editProfile, &QPushButton::clicked, this, [this] {
        if (m_actions.editProfile)
            m_actions.editProfile();
    });
    // The alignment keeps the button at its own width; without it the column would stretch it
    // across the card.
    column->addWidget(m_editProfile, 0, Qt::AlignLeft);
    return content;
}

QWidget* ProfilePage::buildAssistantCard() {
    m_assistantRow = new QPushButton;
    m_assistantRow->setObjectName(u"assistantRow"_s);
    m_assistantRow->setFlat(true);
    m_assistantRow->setCursor(Qt::PointingHandCursor);
    // The row takes the height its two lines need (a long name wraps), at least 64; the
    // application's 40-pixel button height is lifted for it.
    m_assistantRow->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_assistantRow->setProperty("focusRingRadius", 18);
    // The shared sheet comes first, because of two rules with equal weight the later one wins. The
    // maximum of 16777215 is Qt's upper limit for a widget's size, so the row can grow with a
    // wrapped name. The subtitle's id selector outweighs the general QLabel colour.
    m_assistantRow->setStyleSheet(
        theme::pushButtonStyleSheet() +
        u"QPushButton { padding: 0px; border-radius: 18px; border: none; background: transparent;"
        " min-height: 64px; max-height: 16777215px; }"
        " QPushButton:hover, QPushButton:pressed { background-color: rgba(122, 48, 69, 14); }"_s
        // A styled button doesn't pass its labels' palettes on: their colours are set here.
        + u" QLabel { color: %1; } QLabel#assistantSubtitle { color: %2; }"_s.arg(
              theme::color(theme::textPrimary).name(), theme::color(theme::textSecondary).name()));
    auto* row = new QHBoxLayout(m_assistantRow);
    row->setContentsMargins(14, 8, 14, 8);
    row->setSpacing(14);
    row->addWidget(iconLabel(theme::Icon::ChatBubble, theme::accent, 24), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // Shares the spare height with the stretch below, which centres title and subtitle as a pair.
    texts->addStretch();
    QLabel* title = plainLabel(u"Ассистент"_s, 15, theme::textPrimary, QFont::DemiBold);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(title);
    m_assistantSubtitle = plainLabel(QString(), 13, theme::textSecondary);
    m_assistantSubtitle->setObjectName(u"assistantSubtitle"_s);
    // Like the title and the icons, the subtitle lets mouse events through to the button, so the
    // whole row reacts.
    m_assistantSubtitle->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(m_assistantSubtitle);
    texts->addStretch();
    row->addLayout(texts, 1);
    row->addWidget(iconLabel(theme::Icon::Edit, theme::textSecondary, 20), 0, Qt::AlignVCenter);
    connect(m_assistantRow, &QPushButton::clicked, this, [this] {
        if (m_actions.editAssistant)
            m_actions.editAssistant();
    });
    return m_assistantRow;
}

QWidget* ProfilePage::buildModulesCard() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 6, 0, 6);
    column->setSpacing(0);
    const QList<ModuleEntry>& modules = miravaModules();
    for (qsizetype i = 0; i < modules.size(); ++i) {
        // Dividers stand between rows only: three modules get two, and there is none above the
        // first or below the last.
        if (i > 0)
            column->addWidget(thinDivider());
        auto* row = new ModuleRow(modules[i]);
        connect(row, &ModuleRow::toggled, this, [this](const QString& id, bool enabled) {
            if (m_actions.toggleModule)
                m_actions.toggleModule(id, enabled);
        });
        column->addWidget(row);
        // Kept so that setValues() can find the row of each module. The list doesn't own the rows;
        // the layout has made them children of the card's content.
        m_rows.append(row);
    }
    return content;
}

// Works out every text afresh from the given values, so a call doesn't depend on the one before.
// An empty name or phone is replaced by a placeholder.
void ProfilePage::setValues(const ProfileValues& values) {
    const QString name = values.userName.isEmpty() ? u"Гость Mirava"_s : values.userName;
    // An unchanged name is not set again.
    if (name != m_name->plainText())
        m_name->setPlainText(name);
    // An id that isn't found falls back to the default sign. The argument of value_or is evaluated
    // even when the first lookup succeeds, so the default id must name a known sign: dereferencing
    // an empty optional is undefined behaviour.
    const ZodiacSign sign = zodiacSignById(values.sign)
                                .value_or(*zodiacSignById(QString::fromUtf16(defaultZodiacSignId)));
    const QString signLine = sign.symbol + u' ' + sign.name;
    m_sign->setText(signLine);
    const QString phone = values.phone.isEmpty() ? u"Телефон не указан"_s : values.phone;
    m_phone->setText(phone);

    const QString subtitle = assistantSubtitle(values.assistantName, values.assistantGender);
    m_assistantSubtitle->setText(subtitle);
    // The row's text sits in child labels, so the button needs a name of its own, renewed with
    // each change of the subtitle.
    accessibility::setName(*m_assistantRow, u"Ассистент, "_s + subtitle);

    const QString line = enabledModulesLine(values.enabledModules);
    m_modulesLine->setText(line);
    // A module absent from the enabled ones is shown as off. Setting a row doesn't emit toggled,
    // so a refresh can't call toggleModule in turn. The const view keeps the loop from detaching
    // the list.
    for (ModuleRow* row : std::as_const(m_rows))
        row->setEnabledModule(values.enabledModules.contains(row->moduleId()));
}

} // namespace mirava
