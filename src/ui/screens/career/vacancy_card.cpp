/*
 * Lays out one match as a column: the score line, the text labels, then a row of action controls.
 * The content is fixed in the constructor; afterwards a new stage reaches the card through its
 * StageMenu, and addSelectionBox() can extend the score line through the kept m_scoreRow. The card
 * does nothing with the vacancy itself: its controls pass clicks and picks to the functions in
 * `actions`.
 */
#include "screens/career/vacancy_card.h"

#include "kit/flow_layout.h"
#include "screens/career/career_look.h"
#include "screens/career/stage_menu.h"
#include "screens/career/vacancy_subject.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {
namespace {

// Drops empty parts first so that no separator is left dangling: "A" and "B" give "A · B", "A" and
// an empty area give "A", and two empty parts give an empty string, by which the caller hides the
// label.
QString joinedNonEmpty(const QStringList& parts) {
    QStringList kept;
    for (const QString& part : parts) {
        if (!part.isEmpty())
            kept.append(part);
    }
    return kept.join(u" · "_s);
}

} // namespace

VacancyCard::VacancyCard(const CareerMatch& match, std::optional<VacancyStage> stage,
                         VacancyCardActions actions, QWidget* parent)
    : Card(new QWidget, 20, parent) {
    const CareerVacancy& vacancy = match.vacancy;
    const QColor color = scoreColor(match.score);
    const QString scoreText = u"Совпадение "_s + QString::number(match.score) + u"%"_s;

    auto* column = new QVBoxLayout(child());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* scoreRow = new QHBoxLayout;
    m_scoreRow = scoreRow;
    scoreRow->setSpacing(6);
    auto* sparkle = new QLabel;
    sparkle->setPixmap(theme::makeIcon(theme::Icon::Sparkles, color, 18).pixmap(18, 18));
    // The icon gets no name of its own; the score label beside it carries the text.
    sparkle->setAccessibleName(QString());
    m_score = careerLabel(scoreText, 14, QFont::Bold, color);
    m_score->setObjectName(u"vacancyScore"_s);
    scoreRow->addWidget(sparkle);
    // The stretch gives the label all spare width, which pushes a check box added later to the end
    // of the line.
    scoreRow->addWidget(m_score, 1);
    column->addLayout(scoreRow);

    auto* title = careerLabel(vacancy.title, 18, QFont::Bold);
    title->setObjectName(u"vacancyTitle"_s);
    column->addWidget(title);
    const QString place = joinedNonEmpty({vacancy.employer, vacancy.area});
    auto* employer = careerLabel(place, 14, QFont::Normal, career_colors::secondary);
    employer->setObjectName(u"vacancyEmployer"_s);
    column->addWidget(employer);
    // Visibility is set only after the label has joined the column: showing a widget that has no
    // parent yet would open it as a separate window.
    employer->setVisible(!place.isEmpty());
    auto* salary = careerLabel(vacancy.salaryLabel, 15, QFont::Bold, career_colors::accent);
    salary->setObjectName(u"vacancySalary"_s);
    column->addWidget(salary);
    salary->setVisible(!vacancy.salaryLabel.isEmpty());
    const QString reasonsText = match.reasons.join(u" · "_s);
    auto* reasons = careerLabel(reasonsText, 12, QFont::Normal, career_colors::secondary);
    reasons->setObjectName(u"vacancyReasons"_s);
    column->addWidget(reasons);

    auto* actionRow = new QWidget;
    auto* flow = new FlowLayout(actionRow, 8, 8);
    // The HH text is the fallback for each address that isHabrCareerAddress() does not accept.
    m_open = outlinedButton(isHabrCareerAddress(vacancy.alternateUrl) ? u"Открыть на Хабр Карьере"_s
                                                                      : u"Открыть на HH"_s);
    m_open->setObjectName(u"openVacancyButton"_s);
    // The name is built from the button's own text, so what is seen and what is spoken cannot
    // drift apart.
    m_open->setAccessibleName(actionOnVacancy(m_open->text(), vacancy));
    m_open->setEnabled(!vacancy.alternateUrl.isEmpty());
    // Calling an empty std::function throws, so an action the caller left out makes the click do
    // nothing.
    connect(m_open, &QPushButton::clicked, this, [open = actions.openPage] {
        if (open)
            open();
    });
    m_prepare = tonalButton(u"Подготовить отклик"_s);
    m_prepare->setObjectName(u"prepareVacancyButton"_s);
    m_prepare->setAccessibleName(actionOnVacancy(m_prepare->text(), vacancy));
    m_prepare->setIcon(theme::makeIcon(theme::Icon::Sparkles, QColor(0x5C, 0x22, 0x33), 18));
    connect(m_prepare, &QPushButton::clicked, this, [prepare = actions.prepare] {
        if (prepare)
            prepare();
    });
    // `false` picks the full-size chip, 40 pixels high at least. A missing changeStage is caught
    // in StageMenu::choose().
    m_stageMenu = new StageMenu(stage, actions.changeStage, false);
    m_stageMenu->setObjectName(u"vacancyStageMenu"_s);
    m_stageMenu->setSubject(vacancySubject(vacancy));
    flow->addWidget(m_open);
    flow->addWidget(m_prepare);
    flow->addWidget(m_stageMenu);
    column->addWidget(actionRow);

    // The card groups the vacancy's controls; its labels say the rest.
    setAccessibleName(scoreText + u". "_s + vacancySubject(vacancy));
    // Keyboard focus goes to the controls inside, not to the card around them.
    setFocusPolicy(Qt::NoFocus);
}

// The box is made without a parent and gets one when it joins the score row. Connecting it is left
// to the caller, and each call adds another box.
QCheckBox* VacancyCard::addSelectionBox(const QString& accessibleName) {
    auto* check = new QCheckBox;
    check->setAccessibleName(accessibleName);
    check->setFocusPolicy(Qt::StrongFocus);
    check->setCursor(Qt::PointingHandCursor);
    check->setProperty("focusRingRadius", 4);
    m_scoreRow->addWidget(check, 0, Qt::AlignVCenter);
    return check;
}

} // namespace mirava
