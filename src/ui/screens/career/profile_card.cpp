/*
 * Shows the professional profile from the controller with a button to edit it. The constructor
 * arranges the widgets and calls refresh(), which must run again after the profile changes,
 * because the edit button only starts the controller's coroutine and does not wait for its result.
 */
#include "screens/career/profile_card.h"

#include "accessibility/accessible_marks.h"
#include "async/detached.h"
#include "career/career_controller.h"
#include "kit/clamped_text.h"
#include "screens/career/career_look.h"
#include "theme/fonts.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {

ProfileCard::ProfileCard(CareerController& controller, QWidget* parent)
    : Card(new QWidget, 20, parent), m_controller(controller),
      m_summary(new ClampedText(5, theme::manropeFont(14), career_colors::secondary)),
      m_edit(tonalButton(QString())) {
    setObjectName(u"profileCard"_s);
    m_summary->setObjectName(u"profileSummary"_s);
    m_edit->setObjectName(u"editProfileButton"_s);
    connect(m_edit, &QPushButton::clicked, this,
            [this] { runDetached(m_controller.editProfile()); });
    auto* column = new QVBoxLayout(child());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(
        accessibility::heading(careerLabel(u"Профессиональный профиль"_s, 18, QFont::Bold)));
    column->addWidget(m_summary);
    column->addWidget(m_edit, 0, Qt::AlignLeft);
    refresh();
}

// The button's text and icon follow the profile itself, while the summary's visibility follows its
// own text. An empty summary is hidden so that the button moves up without a gap.
void ProfileCard::refresh() {
    const bool empty = m_controller.profile().isEmpty();
    m_summary->setText(m_controller.profileSummary());
    m_summary->setVisible(!m_summary->text().isEmpty());
    m_edit->setText(empty ? u"Заполнить профиль"_s : u"Изменить"_s);
    // The icon is made anew on each call because it switches together with the text: a plus to
    // fill in, a pencil to change.
    m_edit->setIcon(theme::makeIcon(empty ? theme::Icon::Plus : theme::Icon::Edit,
                                    QColor(0x5C, 0x22, 0x33), 18));
}

} // namespace mirava
