#pragma once

#include "career/vacancy_stage.h"

#include <QToolButton>
#include <functional>
#include <optional>

class QMenu;

namespace mirava {

// The chip that shows a vacancy's pipeline stage ("Сохранить" when it has
// none) and opens the menu that changes it: the four stages and, for a saved
// vacancy, "Убрать из воронки". Space or Enter opens the menu from the
// keyboard; the arrows and Enter pick an item.
class StageMenu : public QToolButton {
    Q_OBJECT
public:
    using OnChanged = std::function<void(std::optional<VacancyStage>)>;

    StageMenu(std::optional<VacancyStage> stage, OnChanged onChanged, bool compact,
              QWidget* parent = nullptr);

    QMenu* menu() const { return m_menu; }
    void openMenu();
    // Shows another stage; the chip, and with it the focus, stays.
    void setStage(std::optional<VacancyStage> stage);
    // Names the chip for screen readers by what it shows and what it is for:
    // "<shown stage>: <subject>".
    void setSubject(const QString& subject);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void choose(std::optional<VacancyStage> stage);

    QMenu* m_menu;
    OnChanged m_onChanged;
    bool m_compact;
    std::optional<VacancyStage> m_stage;
    QString m_subject;
};

} // namespace mirava
