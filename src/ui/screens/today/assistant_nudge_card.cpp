/*
 * Shows one of two suggestions and runs the action that matches it. The constructor builds the
 * fixed layout and connects the button once; setValues() then fills in the texts and stores the
 * module id. The click handler reads that stored id, so text and action both follow the last
 * setValues() call. The texts and the button label are empty until the first call.
 */
#include "screens/today/assistant_nudge_card.h"

#include "accessibility/accessible_marks.h"
#include "kit/editorial.h"
#include "screens/today/body_text.h"
#include "screens/today/headline.h"
#include "screens/today/icon_badge.h"
#include "screens/today/today_style.h"
#include "theme/application_theme.h"
#include "theme/fonts.h"
#include "theme/mirava_theme.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace mirava {

AssistantNudgeCard::AssistantNudgeCard(std::function<void()> onOpenCycle,
                                       std::function<void()> onEditJournal, QWidget* parent)
    : Card(new QWidget, today_style::cardPadding, parent), m_caption(new QLabel),
      m_title(accessibility::heading(editorial(QString(), 21))), m_body(greyText(14, 1.4)),
      m_button(new QPushButton) {
    setObjectName(u"assistantNudgeCard"_s);
    QBoxLayout* layout = today_style::row(child(), 16);
    // Aligned to the top so that the badge stays beside the caption when the text column grows
    // taller.
    layout->addWidget(new IconBadge(theme::Icon::Sparkles, 48, 24), 0, Qt::AlignTop);
    auto* texts = new QWidget;
    QBoxLayout* column = today_style::column(texts, 8);

    m_caption->setFont(theme::manropeFont(12, QFont::Bold));
    // The caption includes the assistant's name, which must appear literally even if it contains
    // characters that look like markup.
    m_caption->setTextFormat(Qt::PlainText);
    QPalette accent = m_caption->palette();
    accent.setColor(QPalette::WindowText, theme::color(theme::accent));
    m_caption->setPalette(accent);
    column->addWidget(m_caption);
    column->addWidget(m_title);
    column->addWidget(m_body);

    m_button->setObjectName(u"assistantNudgeButton"_s);
    // The property selects the button's look in the application theme.
    m_button->setProperty(theme::kButtonVariantProperty, u"text"_s);
    m_button->setCursor(Qt::PointingHandCursor);
    // Both callbacks are kept and the choice is made at click time, so changing the module needs
    // no reconnection. With "cycle" stored, onOpenCycle runs; with another id, or before
    // setValues(), onEditJournal does. An empty callback is skipped, since calling it would throw.
    connect(m_button, &QPushButton::clicked, this,
            [this, onOpenCycle = std::move(onOpenCycle), onEditJournal = std::move(onEditJournal)] {
                const std::function<void()>& action =
                    m_moduleId == u"cycle" ? onOpenCycle : onEditJournal;
                if (action)
                    action();
            });
    column->addWidget(m_button, 0, Qt::AlignLeft);
    layout->addWidget(texts, 1);
}

void AssistantNudgeCard::setValues(const QString& assistantName, const QString& moduleId,
                                   const QString& journalEntry) {
    // Stored first because the click handler compares it with the same "cycle" id that picks the
    // texts below. Keep the two comparisons in step, or the button would do something other than
    // it says.
    m_moduleId = moduleId;
    const bool cycle = moduleId == u"cycle";
    m_caption->setText((assistantName.isEmpty() ? u"Ассистент"_s : assistantName) +
                       u" предлагает"_s);
    setHeadline(m_title, cycle ? u"Давайте настроим цикл"_s : u"Сохраним важное из дня?"_s);
    // The journal entry matters only outside the cycle case: "cycle" with a written entry still
    // shows the cycle text. For other ids, a non-empty entry offers to add to it and an empty one
    // invites a first short note. The entry itself is never displayed.
    if (cycle)
        m_body->setPlainText(
            u"Заполните дату начала и обычную длину цикла. Тогда Mirava сможет "
            u"показывать текущую фазу и давать более уместные бережные подсказки."_s);
    else if (!journalEntry.isEmpty())
        m_body->setPlainText(u"В дневнике уже есть запись. Если состояние изменилось, её можно "
                             u"дополнить — так день сохранится честнее."_s);
    else
        m_body->setPlainText(u"Одна короткая запись поможет заметить состояние и вернуться к нему "
                             u"позже без попытки всё удержать в голове."_s);
    const QString action = cycle ? u"Заполнить цикл"_s : u"Открыть дневник"_s;
    m_button->setText(action);
    // The accessible name is set along with the label, so that it changes whenever the suggestion
    // does.
    accessibility::setName(*m_button, action);
}

} // namespace mirava
