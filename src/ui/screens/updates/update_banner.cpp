/*
 * Mirrors the shell state's pending update and passes the two button presses back to it. The
 * constructor builds the row once and subscribes to changed; redraw then rewrites texts, button
 * state and visibility from the fields. The banner keeps no update data of its own beyond what its
 * labels hold, and redraw does not show or hide the banner itself.
 */
#include "screens/updates/update_banner.h"

#include "accessibility/accessible_marks.h"
#include "accessibility/announcement.h"
#include "async/detached.h"
#include "kit/clamped_text.h"
#include "kit/icon_button.h"
#include "kit/progress_spinner.h"
#include "shell/app_version.h"
#include "shell/mirava_shell_state.h"
#include "theme/application_theme.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "theme/mirava_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {
namespace {

constexpr int iconSize = 24;
constexpr int buttonWidth = 112;
constexpr int spinnerDiameter = 18;

} // namespace

UpdateBanner::UpdateBanner(MiravaShellState& state, QWidget* parent)
    : QWidget(parent), m_state(state), m_headline(new QLabel),
      m_notes(new ClampedText(2, theme::textStyleFont(theme::TextStyle::BodySmall),
                              theme::color(theme::textSecondary))),
      m_update(new QPushButton(u"Обновить"_s)), m_progress(new ProgressSpinner(spinnerDiameter)),
      m_later(new IconButton(theme::Icon::Close, u"Позже"_s)) {
    setObjectName(u"updateBanner"_s);

    auto* icon = new QLabel;
    icon->setObjectName(u"updateBannerIcon"_s);
    icon->setPixmap(
        theme::makeIcon(theme::Icon::SystemUpdate, theme::color(theme::accent), iconSize)
            .pixmap(iconSize, iconSize));
    icon->setFixedSize(iconSize, iconSize);

    m_headline->setObjectName(u"updateBannerHeadline"_s);
    // The headline carries a version from the service: never read as markup.
    m_headline->setTextFormat(Qt::PlainText);
    m_headline->setFont(theme::manropeFont(14, QFont::Bold));
    QPalette headlineColors = m_headline->palette();
    headlineColors.setColor(QPalette::WindowText, theme::color(theme::textPrimary));
    m_headline->setPalette(headlineColors);
    m_headline->setWordWrap(true);
    m_notes->setObjectName(u"updateBannerNotes"_s);

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    texts->addWidget(m_headline);
    texts->addWidget(m_notes);

    m_update->setObjectName(u"updateBannerInstall"_s);
    m_update->setProperty(theme::kButtonVariantProperty, u"tonal"_s);
    // A fixed width keeps the row from shifting when the spinner takes the place of the text.
    m_update->setFixedWidth(buttonWidth);
    m_update->setCursor(Qt::PointingHandCursor);
    // A layout on the button itself centres the spinner on its face, where redraw clears the text
    // while an install is running.
    auto* buttonLayout = new QHBoxLayout(m_update);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    buttonLayout->addWidget(m_progress, 0, Qt::AlignCenter);
    m_progress->setFixedSize(spinnerDiameter, spinnerDiameter);
    // The click handler does not wait for the install; the banner learns of its progress only
    // through the installingUpdate field.
    connect(m_update, &QPushButton::clicked, this,
            [this] { runDetached(m_state.installUpdate()); });

    m_later->setObjectName(u"updateBannerLater"_s);
    connect(m_later, &QToolButton::clicked, this, [this] { m_state.dismissUpdate(); });

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 8, 10);
    row->setSpacing(12);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    row->addWidget(m_update, 0, Qt::AlignVCenter);
    row->addWidget(m_later, 0, Qt::AlignVCenter);

    // The state is held by reference and must outlive the banner. The signal covers later changes
    // only, so the present state is drawn by a direct call.
    connect(&m_state, &MiravaShellState::changed, this, &UpdateBanner::redraw);
    redraw();
}

void UpdateBanner::redraw() {
    const ShellFields& fields = m_state.fields();
    // Without an update the old texts stay in place. If the same version comes back, its headline
    // still matches and is not announced again.
    if (!fields.update)
        return;
    const NetvaneInternalUpdate& update = *fields.update;
    const QString headline = u"Доступно обновление Mirava "_s + update.version;
    // The banner's arrival is read out once per version. (Its slot in the
    // window is shown after this redraw, so the window carries it.)
    if (headline != m_headline->text())
        accessibility::announce(*window(), headline);
    // Must follow the comparison above, since the label's previous text is what marks a version as
    // already announced.
    m_headline->setText(headline);
    m_notes->setText(update.notes);
    // Hiding an empty label makes the layout drop its line and the spacing next to it.
    m_notes->setVisible(!update.notes.isEmpty());

    const bool installing = fields.installingUpdate;
    // Disabling the button keeps a second click from starting another install.
    m_update->setEnabled(!installing);
    m_update->setText(installing ? QString() : u"Обновить"_s);
    // While the spinner replaces the text, the name says what is going on.
    accessibility::setName(*m_update, installing ? u"Обновление открывается"_s : u"Обновить"_s);
    m_progress->setVisible(installing);
    // With a minimum of 120, builds 120 and up can put the update off; build 119 gets no such
    // button.
    m_later->setVisible(update.minSupportedBuild <= appBuildNumber);
}

// White, with a hairline along the bottom edge.
void UpdateBanner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // Drawn after the white fill, which would otherwise cover it.
    p.fillRect(QRect(0, height() - 1, width(), 1), theme::color(theme::cardBorder));
}

} // namespace mirava
