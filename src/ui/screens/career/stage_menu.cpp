/*
 * Keeps a button's text, icon and accessible name in step with an optional stage and offers a menu
 * built from the same value. setStage() is where the chip changes. A pick in the menu goes to
 * choose(), which only reports it through the callback: the chip shows the new stage once its
 * owner calls setStage().
 */
#include "screens/career/stage_menu.h"

#include "screens/career/career_look.h"
#include "theme/fonts.h"

#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace mirava {

StageMenu::StageMenu(std::optional<VacancyStage> stage, OnChanged onChanged, bool compact,
                     QWidget* parent)
    : QToolButton(parent), m_menu(new QMenu(this)), m_onChanged(std::move(onChanged)),
      m_compact(compact) {
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setToolTip(u"Изменить статус"_s);
    setAccessibleDescription(u"Изменить статус"_s);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFont(theme::manropeFont(compact ? 12 : 14, QFont::Medium));
    // Beside the card's 40-pixel buttons the chip takes their height.
    setMinimumHeight(compact ? 28 : 40);
    setStyleSheet(u"QToolButton { background: transparent; color: #171717;"
                  " border: 1px solid #CFC6BE; border-radius: 8px; padding: 0 %1px; }"_s.arg(
                      compact ? 6 : 10));
    setProperty("focusRingRadius", 8);
    connect(this, &QToolButton::clicked, this, &StageMenu::openMenu);
    setStage(stage);
}

void StageMenu::setStage(std::optional<VacancyStage> stage) {
    // m_stage starts out empty, so the constructor's call with no stage compares equal; the still
    // empty menu is what lets that first call through to build the label and the entries.
    if (stage == m_stage && !m_menu->isEmpty())
        return;
    m_stage = stage;
    const QString label = stage ? vacancyStageLabel(*stage) : u"Сохранить"_s;
    setText(label);
    setIcon(theme::makeIcon(stage ? stageIcon(*stage) : theme::Icon::BookmarkPlus,
                            career_colors::accent, m_compact ? 16 : 18));
    setAccessibleName(m_subject.isEmpty() ? label : label + u": "_s + m_subject);
    // The entries are made anew because both the check mark and the removal entry at the end
    // depend on the stage.
    m_menu->clear();
    for (VacancyStage item : allVacancyStages()) {
        QAction* action =
            m_menu->addAction(theme::makeIcon(stageIcon(item), career_colors::accent, 18),
                              vacancyStageLabel(item), this, [this, item] { choose(item); });
        action->setCheckable(true);
        // An empty optional equals no stage, so an unsaved vacancy has nothing checked.
        action->setChecked(stage == item);
        if (stage == item)
            m_menu->setActiveAction(action);
    }
    if (stage) {
        m_menu->addAction(theme::makeIcon(theme::Icon::Delete, career_colors::accent, 18),
                          u"Убрать из воронки"_s, this, [this] { choose(std::nullopt); });
    }
}

void StageMenu::setSubject(const QString& subject) {
    m_subject = subject;
    const QString label = text();
    setAccessibleName(subject.isEmpty() ? label : label + u": "_s + subject);
}

void StageMenu::openMenu() {
    // popup() returns at once, so the highlight is set on a menu already open. The first entry is
    // the fallback when none is active; a checked entry then takes over.
    m_menu->popup(mapToGlobal(QPoint(0, height())));
    if (!m_menu->activeAction() && !m_menu->actions().isEmpty())
        m_menu->setActiveAction(m_menu->actions().constFirst());
    for (QAction* action : m_menu->actions()) {
        if (action->isChecked())
            m_menu->setActiveAction(action);
    }
}

void StageMenu::keyPressEvent(QKeyEvent* event) {
    // Return and the keypad's Enter end here; other keys, Space among them, keep QToolButton's
    // handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        openMenu();
        return;
    }
    QToolButton::keyPressEvent(event);
}

// The change may rebuild the card that holds this chip, so it runs once the
// menu's own handling has returned.
void StageMenu::choose(std::optional<VacancyStage> stage) {
    // With `this` as context the call is dropped if the chip is destroyed first. The lambda holds
    // its own copy of the callback, which stays valid even if running it destroys the chip.
    QTimer::singleShot(0, this, [onChanged = m_onChanged, stage] {
        if (onChanged)
            onChanged(stage);
    });
}

} // namespace mirava
