#include "screens/updates/update_banner.h"

#include "async/detached.h"
#include "kit/line_clamped_label.h"
#include "kit/progress_spinner.h"
#include "screens/today/icon_button.h"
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
    : QWidget(parent), state_(state), headline_(new QLabel), notes_(new LineClampedLabel(2)),
      update_(new QPushButton(u"Обновить"_s)), progress_(new ProgressSpinner(spinnerDiameter)),
      later_(new IconButton(theme::Icon::Close, u"Позже"_s)) {
    setObjectName(u"updateBanner"_s);

    auto* icon = new QLabel;
    icon->setObjectName(u"updateBannerIcon"_s);
    icon->setPixmap(
        theme::makeIcon(theme::Icon::SystemUpdate, theme::color(theme::accent), iconSize)
            .pixmap(iconSize, iconSize));
    icon->setFixedSize(iconSize, iconSize);

    headline_->setObjectName(u"updateBannerHeadline"_s);
    headline_->setFont(theme::manropeFont(14, QFont::Bold));
    QPalette headlineColors = headline_->palette();
    headlineColors.setColor(QPalette::WindowText, theme::color(theme::textPrimary));
    headline_->setPalette(headlineColors);
    headline_->setWordWrap(true);
    notes_->setObjectName(u"updateBannerNotes"_s);
    notes_->setFont(theme::textStyleFont(theme::TextStyle::BodySmall));
    notes_->setColor(theme::color(theme::textSecondary));

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    texts->addWidget(headline_);
    texts->addWidget(notes_);

    update_->setObjectName(u"updateBannerInstall"_s);
    update_->setAccessibleName(u"Обновить"_s);
    update_->setProperty(theme::kButtonVariantProperty, u"tonal"_s);
    update_->setFixedWidth(buttonWidth);
    update_->setCursor(Qt::PointingHandCursor);
    auto* buttonLayout = new QHBoxLayout(update_);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    buttonLayout->addWidget(progress_, 0, Qt::AlignCenter);
    progress_->setFixedSize(spinnerDiameter, spinnerDiameter);
    progress_->setAccessibleName(u"Обновление открывается"_s);
    connect(update_, &QPushButton::clicked, this, [this] { runDetached(state_.installUpdate()); });

    later_->setObjectName(u"updateBannerLater"_s);
    connect(later_, &QToolButton::clicked, this, [this] { state_.dismissUpdate(); });

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 8, 10);
    row->setSpacing(12);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    row->addWidget(update_, 0, Qt::AlignVCenter);
    row->addWidget(later_, 0, Qt::AlignVCenter);

    connect(&state_, &MiravaShellState::changed, this, &UpdateBanner::redraw);
    redraw();
}

void UpdateBanner::redraw() {
    const ShellFields& fields = state_.fields();
    if (!fields.update)
        return;
    const NetvaneInternalUpdate& update = *fields.update;
    headline_->setText(u"Доступно обновление Mirava "_s + update.version);
    notes_->setText(update.notes);
    notes_->setVisible(!update.notes.isEmpty());

    const bool installing = fields.installingUpdate;
    update_->setEnabled(!installing);
    update_->setText(installing ? QString() : u"Обновить"_s);
    progress_->setVisible(installing);
    later_->setVisible(update.minSupportedBuild <= appBuildNumber);
}

// White, with a hairline along the bottom edge.
void UpdateBanner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.fillRect(QRect(0, height() - 1, width(), 1), theme::color(theme::cardBorder));
}

} // namespace mirava
