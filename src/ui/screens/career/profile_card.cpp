#include "screens/career/profile_card.h"

#include "async/detached.h"
#include "career/career_controller.h"
#include "kit/line_clamped_label.h"
#include "screens/career/career_look.h"
#include "theme/fonts.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {

ProfileCard::ProfileCard(CareerController& controller, QWidget* parent)
    : Card(new QWidget, 20, parent), controller_(controller), summary_(new LineClampedLabel(5)),
      edit_(tonalButton(QString())) {
    setObjectName(u"profileCard"_s);
    summary_->setObjectName(u"profileSummary"_s);
    summary_->setFont(theme::manropeFont(14));
    summary_->setColor(career_colors::secondary);
    edit_->setObjectName(u"editProfileButton"_s);
    connect(edit_, &QPushButton::clicked, this, [this] { runDetached(controller_.editProfile()); });
    auto* column = new QVBoxLayout(child());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(careerLabel(u"Профессиональный профиль"_s, 18, QFont::Bold));
    column->addWidget(summary_);
    column->addWidget(edit_, 0, Qt::AlignLeft);
    refresh();
}

void ProfileCard::refresh() {
    const bool empty = controller_.profile().isEmpty();
    summary_->setText(controller_.profileSummary());
    summary_->setVisible(!summary_->text().isEmpty());
    edit_->setText(empty ? u"Заполнить профиль"_s : u"Изменить"_s);
    edit_->setIcon(theme::makeIcon(empty ? theme::Icon::Plus : theme::Icon::Edit,
                                   QColor(0x5C, 0x22, 0x33), 18));
}

} // namespace mirava
